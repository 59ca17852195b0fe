// TUITheme: the interface's look settings, declared as a type with no fields or operations.
//
// Nothing creates one: the colours and sizes of the interface are fixed in the code of each
// widget type.
#pragma once

#include "Platform/Object.h"

class TUITheme : public Platform::TObject {};
