// What else stops while the window cannot be seen: the frames stop by themselves, but a
// library the program links may run on its own thread (the sound library's device goes on
// playing). Such a library registers a pair of calls here when it starts; the shell calls
// them around its wait (Game::SitOutUnseenSpan). The shell links no such library: with none
// registered, both calls do nothing. Registering again replaces the pair.
#pragma once

namespace Platform {

struct TUnseenSpanHooks {
  void (*enter)() = nullptr;  // the window has just gone out of sight
  void (*leave)() = nullptr;  // it can be seen again (or the program is closing)
};

void SetUnseenSpanHooks(const TUnseenSpanHooks& hooks);
// Called by the shell around its wait for the window to be seen.
void EnterUnseenSpan();
void LeaveUnseenSpan();

}  // namespace Platform
