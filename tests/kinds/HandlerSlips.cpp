// A kind with one slip in how it states or writes its handlers, chosen by SLIP; each must stop
// the build with a message that names the kind and the member (CompileFails.cmake).
#include "Class/Interface/TUIKinds.h"

class TUISlipped : public Platform::TObject {
 public:
  void Update() {}
#if SLIP == 1  // stated, but the member is misspelt
  static constexpr unsigned Handles = UIKind::OnMouseDown;
  void OnMousedown() {}
#elif SLIP == 2  // stated, but of another form
  static constexpr unsigned Handles = UIKind::OnMouseHit;
  void OnMouseHit() {}
#elif SLIP == 3  // written, but not stated
  static constexpr unsigned Handles = UIKind::OnMouseHit;
  int OnMouseHit() { return 0; }
  void OnMouseRelease(int) {}
#elif SLIP == 4  // stated as something else than the handler set
  static constexpr int Handles = UIKind::OnMouseOver;
  void OnMouseOver() {}
#else  // no slip: this one must compile, or the cases above prove nothing
  static constexpr unsigned Handles = UIKind::OnMouseOver | UIKind::OnMouseRelease;
  void OnMouseOver() {}
  void OnMouseRelease(int) {}
#endif
};

static_assert(&DispatchFor<TUIKinds::With<TUISlipped>> != nullptr);
