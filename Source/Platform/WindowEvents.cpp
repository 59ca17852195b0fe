/*
 * Puts made-up window, key, mouse and text events into SDL's own queue, so that they are polled
 * like real ones. QueueWindowEvent fills one zeroed SDL_Event according to its kind and pushes it
 * at the end; Hidden and Shown act on the current window instead. QueueTextEvent does the same for
 * committed and composed text, using SDL's fixed buffers or an allocated string. Both return false
 * when the event could not be queued.
 */
#include "Platform/WindowEvents.h"

#include <SDL.h>

#include <cstring>

#include "Platform/KeyMap.h"

namespace Platform {

namespace {

// Takes 1, 2 and 3 as left, right and middle; other numbers pass through as SDL's own.
Uint8 SdlButton(int button) {
  switch (button) {
    case 1:
      return SDL_BUTTON_LEFT;
    case 2:
      return SDL_BUTTON_RIGHT;
    case 3:
      return SDL_BUTTON_MIDDLE;
    default:
      return static_cast<Uint8>(button);
  }
}

}  // namespace

bool QueueWindowEvent(WindowEvent kind, int value, int x, int y) {
  SDL_Event event{};
  switch (kind) {
    case WindowEvent::Hidden:
    case WindowEvent::Shown: {
      // Hiding goes through SDL's window itself, which notes the state and queues the event.
      SDL_Window* window = SDL_GL_GetCurrentWindow();
      // The window is the one current for GL on the calling thread; without one there is nothing
      // to hide or show.
      if (!window) return false;
      if (kind == WindowEvent::Hidden) {
        SDL_HideWindow(window);
      } else {
        // Raised too, as a window restored by its user is: Windows gives a window shown
        // again no input focus by itself.
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
      }
      return true;
    }
    case WindowEvent::Quit:
      event.type = SDL_QUIT;
      break;
    case WindowEvent::Close:
    case WindowEvent::FocusGained:
    case WindowEvent::FocusLost:
      event.type = SDL_WINDOWEVENT;
      event.window.event = kind == WindowEvent::Close         ? SDL_WINDOWEVENT_CLOSE
                           : kind == WindowEvent::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                              : SDL_WINDOWEVENT_FOCUS_LOST;
      break;
    case WindowEvent::KeyDown:
    case WindowEvent::KeyRepeat:
    case WindowEvent::KeyUp:
      event.type = kind == WindowEvent::KeyUp ? SDL_KEYUP : SDL_KEYDOWN;
      event.key.state = kind == WindowEvent::KeyUp ? SDL_RELEASED : SDL_PRESSED;
      // A repeat is a key-down with this flag set, which is how a reader tells it from a fresh
      // press.
      event.key.repeat = kind == WindowEvent::KeyRepeat;
      event.key.keysym.sym = value;
      // For key events `x` is no position: it carries the key from which the scancode is looked
      // up.
      event.key.keysym.scancode = static_cast<SDL_Scancode>(ScancodeOfKey(x));
      break;
    case WindowEvent::Motion:
      event.type = SDL_MOUSEMOTION;
      event.motion.x = x;
      event.motion.y = y;
      break;
    case WindowEvent::ButtonDown:
    case WindowEvent::ButtonUp:
      event.type = kind == WindowEvent::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.button = SdlButton(value);
      event.button.state = kind == WindowEvent::ButtonDown ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = x;
      event.button.y = y;
      break;
    case WindowEvent::Wheel:
    case WindowEvent::WheelFlipped:
      event.type = SDL_MOUSEWHEEL;
      // The sign goes in as given even when flipped, leaving the reader to undo it: a flipped 2
      // means -2.
      event.wheel.y = value;
      event.wheel.direction =
          kind == WindowEvent::Wheel ? SDL_MOUSEWHEEL_NORMAL : SDL_MOUSEWHEEL_FLIPPED;
      break;
  }
  // SDL_PushEvent gives 1 when queued, 0 when a filter drops the event and a negative value on
  // error.
  return SDL_PushEvent(&event) == 1;
}

}  // namespace Platform

namespace Platform {

bool QueueTextEvent(TextEvent kind, std::string_view bytes, int cursor) {
  SDL_Event event{};
  switch (kind) {
    case TextEvent::Commit:
      // One byte must stay free for the terminator, which the zeroed event already holds: a
      // 32-byte buffer takes at most 31 bytes. Longer text is refused rather than cut.
      if (bytes.size() >= sizeof event.text.text) return false;
      event.type = SDL_TEXTINPUT;
      std::memcpy(event.text.text, bytes.data(), bytes.size());
      break;
    case TextEvent::Composition:
      if (bytes.size() >= sizeof event.edit.text) return false;
      event.type = SDL_TEXTEDITING;
      std::memcpy(event.edit.text, bytes.data(), bytes.size());
      event.edit.start = cursor;
      break;
    case TextEvent::LongComposition: {
      event.type = SDL_TEXTEDITING_EXT;
      // SDL's allocator is needed because the receiver of this event frees the text with SDL_free.
      auto* text = static_cast<char*>(SDL_malloc(bytes.size() + 1));
      if (!text) return false;
      std::memcpy(text, bytes.data(), bytes.size());
      text[bytes.size()] = '\0';
      event.editExt.text = text;
      event.editExt.start = cursor;
      // Once queued, the text belongs to the event's receiver; only after a failed push is it
      // freed here.
      if (SDL_PushEvent(&event) == 1) return true;
      SDL_free(text);
      return false;
    }
  }
  return SDL_PushEvent(&event) == 1;
}

bool WindowTextInputActive() { return SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace Platform
