// TUILabel: a text label widget that is declared but has no data or behaviour yet.
//
// Nothing creates one; its flags (UILABEL_*) are defined but read by nothing. A label put
// into a panel's child list would be neither updated nor drawn.
#pragma once

#include "Platform/Object.h"

class TUILabel : public Platform::TObject {};
