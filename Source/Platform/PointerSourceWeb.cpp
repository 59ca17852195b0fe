#include <SDL.h>
#include <emscripten.h>

#include <initializer_list>

#include "Platform/Input.h"
#include "Platform/PointerSource.h"

namespace Platform {

namespace {

// The canvas's pointer events, queued as (x, y, buttons) in window pixels. The position is
// the event's fractional CSS position over the canvas's shown rectangle, whatever its
// scale. Only the primary pointer counts, so a second finger does not move or release the
// first. A press captures the pointer, so that a drag goes on outside the canvas, as a held
// button does on the desktop. A cancelled pointer (the browser took the gesture) lets go.
// buttons: the event's bit mask, 1 left, 2 right, 4 middle; a finger or pen is the left.
EM_JS(void, ListenToCanvasPointer, (), {
  if (Module.pointerQueue) return;  // listening since an earlier opening of the window
  const canvas = Module.canvas;
  const queue = Module.pointerQueue = [];
  const post = (event, buttons) => {
    if (!event.isPrimary) return;
    const box = canvas.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return;
    queue.push(Math.floor((event.clientX - box.left) * canvas.width / box.width),
               Math.floor((event.clientY - box.top) * canvas.height / box.height),
               buttons & 7);
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (event.isPrimary) canvas.setPointerCapture(event.pointerId);
    post(event, event.buttons);
  });
  canvas.addEventListener('pointermove', (event) => post(event, event.buttons));
  canvas.addEventListener('pointerup', (event) => post(event, event.buttons));
  canvas.addEventListener('pointercancel', (event) => post(event, 0));
});

constexpr int kBatch = 64;  // events taken from the page per call

// Moves up to kBatch queued events into `events` (three numbers each); returns how many.
EM_JS(int, TakeCanvasPointerEvents, (int* events, int capacity), {
  const queue = Module.pointerQueue;
  const count = Math.min(queue.length / 3, capacity);
  for (let i = 0; i < count * 3; ++i) HEAP32[(events >> 2) + i] = queue[i];
  queue.splice(0, count * 3);
  return count;
});

}  // namespace

void StartPointerSource() {
  // The window system's mouse and touch events would post whole-CSS-pixel positions beside
  // ours: they are dropped before they reach the event queue.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_FINGERDOWN,
                      SDL_FINGERUP, SDL_FINGERMOTION})
    SDL_EventState(type, SDL_IGNORE);
  ListenToCanvasPointer();
}

void TakePointerEvents() {
  int events[kBatch * 3];
  for (int count; (count = TakeCanvasPointerEvents(events, kBatch)) > 0;) {
    for (int i = 0; i < count; ++i) {
      const int* e = &events[i * 3];
      PostPointer(e[0], e[1]);
      PostButton(1, (e[2] & 1) != 0);
      PostButton(2, (e[2] & 2) != 0);
      PostButton(3, (e[2] & 4) != 0);
    }
  }
}

}  // namespace Platform
