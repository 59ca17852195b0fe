// Shared objects with one root type, and type tests on them.
//
// Every object the program shares (windows, widgets, lists, images, pixmaps) derives from
// TObject and is held by Ref, a reference-counted pointer: an object is released when its
// last reference goes. Back references (a widget's parent) are plain pointers, because
// parents outlive their children. Type tests never throw: a Null reference, or an object
// of another type, simply fails them.
#pragma once

#include <memory>

namespace Platform {

class TObject : public std::enable_shared_from_this<TObject> {
 public:
  virtual ~TObject() = default;
};

template <class T>
using Ref = std::shared_ptr<T>;

// The object as a T, or nullptr when it is Null or of another type.
template <class T>
T* As(const TObject* object) {
  return dynamic_cast<T*>(const_cast<TObject*>(object));
}
template <class T>
T* As(const Ref<TObject>& object) {
  return As<T>(object.get());
}

// A new reference to an object that is already shared.
template <class T>
Ref<T> RefTo(T* object) {
  return object ? std::static_pointer_cast<T>(object->shared_from_this()) : nullptr;
}

}  // namespace Platform
