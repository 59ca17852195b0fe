/*
 * Appends notices to one shared list and searches it, oldest first, by object address.
 */
#include "Class/Interface/UINotices.h"

using namespace Platform;

std::vector<UINotice> UINotices::Posted;

void UINotices::InitState() {
  Posted.clear();
  Posted.reserve(16);
}

void UINotices::Post(TObject& source, int event, int value) {
  Posted.push_back({event, RefTo(&source), value});
}

// The result points into Posted, and a later Post may move it.
const UINotice* UINotices::From(const TObject* source) {
  if (!source) return nullptr;
  for (const UINotice& notice : Posted)
    if (notice.Source.get() == source) return &notice;
  return nullptr;
}
