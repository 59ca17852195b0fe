/*
 * Lookups here are linear scans that compare addresses, so a null argument matches a null entry.
 */
#include "Platform/List.h"

#include <algorithm>

namespace Platform {

bool TList::Remove(const TObject* object) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [object](const Ref<TObject>& item) { return item.get() == object; });
  if (it == items_.end()) return false;
  // Drops the list's reference, destroying the object if it was the last one.
  items_.erase(it);
  return true;
}

bool TList::Contains(const TObject* object) const {
  return std::any_of(items_.begin(), items_.end(),
                     [object](const Ref<TObject>& item) { return item.get() == object; });
}

void TList::Reverse() { std::reverse(items_.begin(), items_.end()); }

}  // namespace Platform
