/*
 * Gathers figures from the heap counters, the platform layer and the interface's lists into one
 * value, and turns two such values into a message naming what moved. A caller takes a reading at
 * each of two moments and treats a non-empty comparison as a change.
 */
#include "Census.h"

#include "AllocationCounter.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Platform/List.h"

TCensus TakeCensus() {
  TCensus census;
  // Read first, so that nothing the later steps allocate enters the heap figures.
  const AllocationCounter::Live heap = AllocationCounter::LiveNow();
  census.heapBlocks = heap.blocks;
  census.heapBytes = heap.bytes;
  census.platform = Platform::Holdings();
  // Without a window list both interface counts stay 0.
  if (TUIWindow::WindowList) {
    census.windows = static_cast<long long>(TUIWindow::WindowList->Count());
    TUIWindow::WindowList->Each<TUIWindow>([&census](const TUIWindow& window) {
      if (window.Panel) census.widgets += static_cast<long long>(window.Panel->ChildList->Count());
    });
  }
  return census;
}

std::string CensusChanges(const TCensus& before, const TCensus& after) {
  std::string changes;
  const auto compare = [&changes](const char* name, long long a, long long b) {
    if (a == b) return;
    if (!changes.empty()) changes += "; ";
    // 5 textures becoming 7 reads "textures 5 -> 7 (+2)"; for a fall, to_string supplies the minus
    // sign itself.
    changes += std::string(name) + " " + std::to_string(a) + " -> " + std::to_string(b) + " (" +
               (b > a ? "+" : "") + std::to_string(b - a) + ")";
  };
  compare("live heap blocks", before.heapBlocks, after.heapBlocks);
  compare("live heap bytes", before.heapBytes, after.heapBytes);
  compare("textures", before.platform.Textures, after.platform.Textures);
  compare("texture references", before.platform.TextureUsers, after.platform.TextureUsers);
  compare("texture bytes", before.platform.TextureBytes, after.platform.TextureBytes);
  compare("images", before.platform.Images, after.platform.Images);
  compare("pixmaps", before.platform.Pixmaps, after.platform.Pixmaps);
  compare("listed windows", before.windows, after.windows);
  compare("listed widgets", before.widgets, after.widgets);
  return changes;
}
