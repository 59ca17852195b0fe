// Census: what the running program holds, counted exactly, for leak checks.
//
// The heap blocks and bytes that C++ code holds (see AllocationCounter.h), what the platform
// layer holds (textures, images, pixmaps), and the lengths of the interface's lists (windows,
// and the widgets in their panels). None of it includes the GL driver's own memory, so two
// readings at moments when the program should hold the same compare exactly, on any driver
// and processor: a steady run of frames leaves every figure as it was.
#pragma once

#include <string>

#include "Platform/Holdings.h"

struct TCensus {
  long long heapBlocks = 0, heapBytes = 0;
  Platform::THoldings platform;
  long long windows = 0, widgets = 0;
};

TCensus TakeCensus();
// Each figure that differs between the two readings, as "name a -> b (+d)", joined by "; ";
// empty when all are equal.
std::string CensusChanges(const TCensus& before, const TCensus& after);
