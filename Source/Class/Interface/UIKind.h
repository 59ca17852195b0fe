// What makes a type an interface kind, and the members through which a kind takes part in
// the interface's dispatch points.
//
// Kinds share no base type but Platform::TObject and override nothing. A dispatch point tells
// objects apart by type tests in the order of the program's kind list (TUIKinds.h) and calls
// the member below that the object's kind has: a kind takes part exactly where it has the
// member. Every kind needs Update; a kind without it, or with one of these members in another
// form, is a compile error whose instantiation names the kind (UIKind::Check).
#pragma once

#include <concepts>

#include "Platform/Object.h"

class TUIPanel;

// A rectangle in screen pixels: columns X to X + W - 1, rows Y to Y + H - 1.
struct UIRect {
  int X, Y, W, H;
};

namespace UIKind {

// Every kind: void Update(), which positions and draws the object once per frame.
template <class K>
concept Drawn = requires(K& k) {
  { k.Update() } -> std::same_as<void>;
};

// A widget: it lives in a panel's ChildList (TUIPanel* Parent), and the panel's Update
// calls its Update, in list order, after placing itself.
template <class K>
concept Widget = requires(K& k) {
  { k.Parent } -> std::same_as<TUIPanel*&>;
};

// static void InitState(): the kind's type-level state back to its start-up values; the
// start-up runs it (Game::InitTypeState).
template <class K>
concept ResetsState = requires {
  { K::InitState() } -> std::same_as<void>;
};

// static void CreateGradient(): the kind's shared images, which TInterface::Init builds
// before the first window is created, unless the kind says static constexpr bool
// GradientOnRequest = true (its gradient is then built only when someone asks).
template <class K>
concept CreatesGradient = requires {
  { K::CreateGradient() } -> std::same_as<void>;
};
template <class K>
concept BuildsGradient = CreatesGradient<K> && !requires {
  requires K::GradientOnRequest;
};

// UIRect HitArea() const: where the pointer hits the widget, in screen pixels, from the
// positions of its last Update. Widgets without it are never hit: the pointer falls through
// to their panel.
template <class K>
concept Hittable = Widget<K> && requires(const K& k) {
  { k.HitArea() } -> std::same_as<UIRect>;
};

// The left button's events, each sent to the object under (or holding) the pointer:
//   void OnMouseLeave()           the pointer has left it (the focus moved on)
//   void OnMouseOver()            the pointer is over it, in every free frame it stays there
//   int OnMouseHit()              the button is held on it; returns 0. A kind that holds the
//                                 pointer calls TMouse::Lock() first (the object then gets
//                                 OnMouseDown each frame until the release); without the lock
//                                 the hit repeats every frame on whatever is under the pointer
//   void OnMouseDown()            the button is still held on it, the pointer held
//   void OnMouseRelease(int Locked) the button is not held; Locked is 1 when it held the
//                                 pointer up to now
template <class K>
concept Leaves = requires(K& k) {
  { k.OnMouseLeave() } -> std::same_as<void>;
};
template <class K>
concept Hovers = requires(K& k) {
  { k.OnMouseOver() } -> std::same_as<void>;
};
template <class K>
concept TakesHit = requires(K& k) {
  { k.OnMouseHit() } -> std::same_as<int>;
};
template <class K>
concept HeldDown = requires(K& k) {
  { k.OnMouseDown() } -> std::same_as<void>;
};
template <class K>
concept Released = requires(K& k, int locked) {
  { k.OnMouseRelease(locked) } -> std::same_as<void>;
};

// True for a kind that may stand on a kind list; otherwise a static assertion fails inside
// Check<K>, whose instantiation (in the compiler's message) names K.
template <class K>
consteval bool Check() {
  static_assert(std::derived_from<K, Platform::TObject>,
                "an interface kind derives from Platform::TObject: type tests find it so");
  static_assert(Drawn<K>, "an interface kind has void Update(), called once per frame");
  static_assert(
      !requires { &K::InitState; } || ResetsState<K>,
      "InitState of an interface kind is static void InitState()");
  static_assert(
      !requires { &K::CreateGradient; } || CreatesGradient<K>,
      "CreateGradient of an interface kind is static void CreateGradient()");
  static_assert(
      !requires { &K::HitArea; } || Hittable<K>,
      "HitArea of an interface kind is UIRect HitArea() const, on a widget (a kind "
      "with TUIPanel* Parent)");
  static_assert(
      !requires { &K::OnMouseLeave; } || Leaves<K>,
      "OnMouseLeave of an interface kind is void OnMouseLeave()");
  static_assert(
      !requires { &K::OnMouseOver; } || Hovers<K>,
      "OnMouseOver of an interface kind is void OnMouseOver()");
  static_assert(
      !requires { &K::OnMouseHit; } || TakesHit<K>,
      "OnMouseHit of an interface kind is int OnMouseHit(), returning 0");
  static_assert(
      !requires { &K::OnMouseDown; } || HeldDown<K>,
      "OnMouseDown of an interface kind is void OnMouseDown()");
  static_assert(
      !requires { &K::OnMouseRelease; } || Released<K>,
      "OnMouseRelease of an interface kind is void OnMouseRelease(int Locked)");
  return true;
}

}  // namespace UIKind
