// A list of interface kinds, walked at compile time by every dispatch point, and the table of
// those walks that a program runs with.
//
// UIKindList<Kinds...> is an order: wherever the interface tells objects apart, it makes
// type tests in that order and the first kind an object passes handles it. DispatchFor<List>
// holds, for each dispatch point, a function generated from the list that calls only the
// kinds with the member it needs (UIKind.h); kinds without it cost no type test there.
// UIDispatch::Active is the table the interface uses: the shell's kinds (TUIKinds.h) unless
// the program names its own list when it opens the shell (Game::OpenShell).
#pragma once

#include <concepts>
#include <type_traits>

#include "Class/Interface/UIKind.h"
#include "Platform/List.h"
#include "Platform/Object.h"

template <class... Kinds>
struct UIKindList {
  // This list with more kinds after its own, as a program built on the shell adds them.
  template <class... More>
  using With = UIKindList<Kinds..., More...>;
};

// One function per dispatch point, each walking one kind list.
struct UIDispatch {
  // Test for the pointer in a rectangle, as TMouse::Collide.
  using Collide = int (*)(int X, int Y, int W, int H);

  // InitState of every kind that has it, in list order.
  void (*ResetState)();
  // CreateGradient of every kind that builds its gradient at start-up, in list order.
  void (*CreateGradients)();
  // Update of each child that is a widget, first to last; other objects are skipped.
  void (*UpdateWidgets)(const Platform::TList& children);
  // Kind by kind in list order, the first child of that kind whose HitArea the pointer is
  // in; nullptr when there is none.
  const Platform::Ref<Platform::TObject>* (*HitWidget)(const Platform::TList& children,
                                                       Collide collide);
  // The left button's events on an object (UIKind.h); a Null object or one of a kind
  // without the handler gets nothing.
  void (*MouseLeave)(const Platform::TObject* object);
  void (*MouseOver)(const Platform::TObject* object);
  void (*MouseHit)(const Platform::TObject* object);
  void (*MouseDown)(const Platform::TObject* object);
  void (*MouseRelease)(const Platform::TObject* object, int locked);
  // Whether the object is of a widget kind on the list, so that its panel draws it.
  bool (*IsWidget)(const Platform::TObject* object);

  // The table the interface runs with.
  static const UIDispatch* Active;
};

template <class List>
struct UIKindWalk;

template <class... Kinds>
struct UIKindWalk<UIKindList<Kinds...>> {
  static_assert((UIKind::Check<Kinds>() && ...));

  // fn(k) for the object as the first kind on the list that it is and that fn takes; false
  // when there is none.
  template <class Fn>
  static bool First(const Platform::TObject* object, Fn&& fn) {
    return (... || TryAs<Kinds>(object, fn));
  }
  // fn(std::type_identity<K>) for each kind K that fn takes, in list order, until one
  // returns true; whether one did.
  template <class Fn>
  static bool Each(Fn&& fn) {
    return (... || Visit<Kinds>(fn));
  }

  static void ResetState() {
    Each([]<UIKind::ResetsState K>(std::type_identity<K>) {
      K::InitState();
      return false;
    });
  }
  static void CreateGradients() {
    Each([]<UIKind::BuildsGradient K>(std::type_identity<K>) {
      K::CreateGradient();
      return false;
    });
  }
  static void UpdateWidgets(const Platform::TList& children) {
    for (const Platform::Ref<Platform::TObject>& child : children)
      First(child.get(), []<UIKind::Widget K>(K& widget) { widget.Update(); });
  }
  static const Platform::Ref<Platform::TObject>* HitWidget(const Platform::TList& children,
                                                           UIDispatch::Collide collide) {
    const Platform::Ref<Platform::TObject>* hit = nullptr;
    Each([&]<UIKind::Hittable K>(std::type_identity<K>) {
      for (const Platform::Ref<Platform::TObject>& child : children) {
        const K* widget = Platform::As<K>(child);
        if (!widget) continue;
        const UIRect area = widget->HitArea();
        if (collide(area.X, area.Y, area.W, area.H)) {
          hit = &child;
          return true;
        }
      }
      return false;
    });
    return hit;
  }
  static void MouseLeave(const Platform::TObject* object) {
    First(object, []<UIKind::Leaves K>(K& k) { k.OnMouseLeave(); });
  }
  static void MouseOver(const Platform::TObject* object) {
    First(object, []<UIKind::Hovers K>(K& k) { k.OnMouseOver(); });
  }
  static void MouseHit(const Platform::TObject* object) {
    First(object, []<UIKind::TakesHit K>(K& k) { k.OnMouseHit(); });
  }
  static void MouseDown(const Platform::TObject* object) {
    First(object, []<UIKind::HeldDown K>(K& k) { k.OnMouseDown(); });
  }
  static void MouseRelease(const Platform::TObject* object, int locked) {
    First(object, [locked]<UIKind::Released K>(K& k) { k.OnMouseRelease(locked); });
  }
  static bool IsWidget(const Platform::TObject* object) {
    return First(object, []<UIKind::Widget K>(K&) {});
  }

 private:
  template <class K, class Fn>
  static bool TryAs(const Platform::TObject* object, Fn& fn) {
    if constexpr (std::invocable<Fn&, K&>) {
      if (K* k = Platform::As<K>(object)) {
        fn(*k);
        return true;
      }
    }
    return false;
  }
  template <class K, class Fn>
  static bool Visit(Fn& fn) {
    if constexpr (std::invocable<Fn&, std::type_identity<K>>)
      return fn(std::type_identity<K>{});
    else
      return false;
  }
};

// The dispatch table of a kind list.
template <class List>
inline constexpr UIDispatch DispatchFor = {
    &UIKindWalk<List>::ResetState,    &UIKindWalk<List>::CreateGradients,
    &UIKindWalk<List>::UpdateWidgets, &UIKindWalk<List>::HitWidget,
    &UIKindWalk<List>::MouseLeave,    &UIKindWalk<List>::MouseOver,
    &UIKindWalk<List>::MouseHit,      &UIKindWalk<List>::MouseDown,
    &UIKindWalk<List>::MouseRelease,  &UIKindWalk<List>::IsWidget,
};
