// Where the pointer comes from (internal to the platform; the window's event pump uses it).
//
// On the desktop the window system's mouse events are the pointer, and both functions do
// nothing. In the browser the page shows the picture scaled to fit its screen, and the
// window system's mapping back to window pixels goes through whole CSS pixels, which at
// 1.25 device pixels per CSS pixel (or a canvas scaled down on a phone) cannot name every
// window pixel. There the page's own pointer events take over: mouse, pen and the first
// finger alike, at their fractional positions, so that a press on any shown pixel lands on
// that window pixel.
#pragma once

namespace Platform {

// Called once the window is open: takes over the pointer where the target has a better
// source than the window system's mouse events.
void StartPointerSource();
// Feeds the input snapshot with the pointer events that arrived since the last call, in
// their order (run by the event pump after the window system's events).
void TakePointerEvents();

}  // namespace Platform
