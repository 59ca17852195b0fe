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
//   void OnMouseRelease(int Locked) the button is not held. It comes to the object under the
//                                 pointer in EVERY frame the button is up (Locked 0), and in
//                                 the first frame of every press, which counts as up; with
//                                 Locked 1 exactly once, in the frame the pointer it held is
//                                 let go. So a kind that acts on a release (a click) checks
//                                 Locked first, or hovering would act.
// A kind states the events it handles, once, in its own type, by the names of their members:
//   static constexpr unsigned Handles = UIKind::OnMouseHit | UIKind::OnMouseRelease;
// Only stated events are sent. A stated event whose member is missing, misspelt or of another
// form, and a handler member that is not stated, are compile errors naming the kind (Check).
// Slips the compiler cannot see (a member called OnMousedown) are named by the source check
// that scripts/test runs (tools/handlernames.cpp).
enum Handler : unsigned {
  OnMouseLeave = 1u << 0,
  OnMouseOver = 1u << 1,
  OnMouseHit = 1u << 2,
  OnMouseDown = 1u << 3,
  OnMouseRelease = 1u << 4,
};

// The events K states; none when it has no Handles.
template <class K>
consteval unsigned HandlesOf() {
  if constexpr (requires { K::Handles; })
    return K::Handles;
  else
    return 0u;
}
template <class K>
concept StatesHandles = (!requires { K::Handles; }) || requires {
  { K::Handles } -> std::same_as<const unsigned&>;
};

template <class K>
concept Leaves = ((HandlesOf<K>() & OnMouseLeave) != 0) && requires(K& k) {
  { k.OnMouseLeave() } -> std::same_as<void>;
};
template <class K>
concept Hovers = ((HandlesOf<K>() & OnMouseOver) != 0) && requires(K& k) {
  { k.OnMouseOver() } -> std::same_as<void>;
};
template <class K>
concept TakesHit = ((HandlesOf<K>() & OnMouseHit) != 0) && requires(K& k) {
  { k.OnMouseHit() } -> std::same_as<int>;
};
template <class K>
concept HeldDown = ((HandlesOf<K>() & OnMouseDown) != 0) && requires(K& k) {
  { k.OnMouseDown() } -> std::same_as<void>;
};
template <class K>
concept Released = ((HandlesOf<K>() & OnMouseRelease) != 0) && requires(K& k, int locked) {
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
  static_assert(StatesHandles<K>,
                "Handles of an interface kind is static constexpr unsigned Handles = "
                "UIKind::OnMouse... | ...");
  // Stated, so the member must be there in its form; there, so it must be stated.
  static_assert(!(HandlesOf<K>() & OnMouseLeave) || Leaves<K>,
                "OnMouseLeave is stated in the kind's Handles: it needs void OnMouseLeave()");
  static_assert(
      !requires { &K::OnMouseLeave; } || (HandlesOf<K>() & OnMouseLeave),
      "OnMouseLeave is not stated in the kind's Handles: add UIKind::OnMouseLeave");
  static_assert(!(HandlesOf<K>() & OnMouseOver) || Hovers<K>,
                "OnMouseOver is stated in the kind's Handles: it needs void OnMouseOver()");
  static_assert(
      !requires { &K::OnMouseOver; } || (HandlesOf<K>() & OnMouseOver),
      "OnMouseOver is not stated in the kind's Handles: add UIKind::OnMouseOver");
  static_assert(!(HandlesOf<K>() & OnMouseHit) || TakesHit<K>,
                "OnMouseHit is stated in the kind's Handles: it needs int OnMouseHit(), "
                "returning 0");
  static_assert(
      !requires { &K::OnMouseHit; } || (HandlesOf<K>() & OnMouseHit),
      "OnMouseHit is not stated in the kind's Handles: add UIKind::OnMouseHit");
  static_assert(!(HandlesOf<K>() & OnMouseDown) || HeldDown<K>,
                "OnMouseDown is stated in the kind's Handles: it needs void OnMouseDown()");
  static_assert(
      !requires { &K::OnMouseDown; } || (HandlesOf<K>() & OnMouseDown),
      "OnMouseDown is not stated in the kind's Handles: add UIKind::OnMouseDown");
  static_assert(!(HandlesOf<K>() & OnMouseRelease) || Released<K>,
                "OnMouseRelease is stated in the kind's Handles: it needs "
                "void OnMouseRelease(int Locked)");
  static_assert(
      !requires { &K::OnMouseRelease; } || (HandlesOf<K>() & OnMouseRelease),
      "OnMouseRelease is not stated in the kind's Handles: add UIKind::OnMouseRelease");
  return true;
}

}  // namespace UIKind
