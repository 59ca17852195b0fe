// TList: an ordered list of shared objects.
//
// Appending keeps the order; removal is by identity (the first entry that is the object);
// Copy makes an independent list of the same references. Iteration runs first to last.
// The list holds references, so its objects live at least as long as they are listed.
// Changing a list while iterating over it is not allowed.
#pragma once

#include <cstddef>
#include <vector>

#include "Platform/Object.h"

namespace Platform {

class TList : public TObject {
 public:
  using Items = std::vector<Ref<TObject>>;

  void AddLast(Ref<TObject> object) { items_.push_back(std::move(object)); }
  // Removes the first entry that is `object`; false when it is not listed.
  bool Remove(const TObject* object);
  bool Contains(const TObject* object) const;
  Ref<TList> Copy() const { return std::make_shared<TList>(*this); }
  void Reverse();
  void Clear() { items_.clear(); }

  std::size_t Count() const { return items_.size(); }
  bool IsEmpty() const { return items_.empty(); }
  const Ref<TObject>& operator[](std::size_t i) const { return items_[i]; }

  Items::const_iterator begin() const { return items_.begin(); }
  Items::const_iterator end() const { return items_.end(); }
  Items::const_reverse_iterator rbegin() const { return items_.rbegin(); }
  Items::const_reverse_iterator rend() const { return items_.rend(); }

  // Calls fn(T&) for each entry whose type is T, first to last; other entries are skipped.
  template <class T, class Fn>
  void Each(Fn&& fn) const {
    for (const Ref<TObject>& item : items_)
      if (T* typed = As<T>(item)) fn(*typed);
  }

 private:
  Items items_;
};

inline Ref<TList> CreateList() { return std::make_shared<TList>(); }
inline void ListAddLast(const Ref<TList>& list, Ref<TObject> object) {
  list->AddLast(std::move(object));
}

}  // namespace Platform
