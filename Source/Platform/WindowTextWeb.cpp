// Text input in the browser: the page's own text element is where the player types.
//
// SDL's keyboard events hear the window, which an input method, a phone's keyboard or the
// system's clipboard never type into: those type into a focused text element only. So while
// text input is on, a hidden text area under the caret has the focus. What it is given (typed
// text, a composition and its cursor, the Enter and Backspace of a phone's keyboard, which
// send no key the window system knows, and pasted text) is queued on the page in its order,
// and the event pump posts it after SDL's events. The area keeps one space and nothing else,
// so that a phone's Backspace always has something to delete and is heard.
//
// Keys: a key the input method takes (key code 229, or any key while it composes) never
// reaches SDL, so a composition's Enter or Escape is not the program's. Nor do key presses
// (the events that make characters) while the area types: SDL would prevent their typing. Ctrl+V waits for the
// clipboard: the browser's paste brings the text (no permission needed) and only then does the
// program see V pressed, so its paste reads that text. Ctrl+C and Ctrl+X write the program's
// text to the system's clipboard where the browser allows it (always inside the page).
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "Platform/Input.h"
#include "Platform/Keys.h"
#include "Platform/WindowText.h"

namespace Platform {

namespace {

// What the page queues, with a number and a text each.
enum PageTyping {
  TYPED = 0,     // text committed
  COMPOSING,     // the composition now (cursor in code points); "" ends it
  KEY_PRESSED,   // a key the window system did not hear: 0 Backspace, 1 Enter, 2 Delete
  PASTE_PRESSED  // Ctrl+V, once the clipboard's text is known
};

// The text area, its listeners and the queue (Module.typing), made once.
EM_JS(void, ListenForTyping, (), {
  if (Module.typing) return;
  const canvas = Module.canvas;
  const area = document.createElement('textarea');
  const attributes = {autocomplete: 'off', autocorrect: 'off', autocapitalize: 'off',
                      spellcheck: 'false', 'aria-label': 'text input', tabindex: '-1'};
  for (const name in attributes) area.setAttribute(name, attributes[name]);
  // Unseen but focusable (neither hidden nor display: none); 16 CSS pixels keep a phone from
  // zooming the page to it.
  Object.assign(area.style, {position: 'fixed', opacity: 0, border: 0, padding: 0, margin: 0,
                             resize: 'none', overflow: 'hidden', fontSize: '16px',
                             color: 'transparent', background: 'transparent',
                             caretColor: 'transparent', pointerEvents: 'none',
                             left: '0px', top: '0px', width: '1px', height: '1px'});
  document.body.appendChild(area);

  const typing = Module.typing = {
    area: area, queue: [], on: false, rect: [0, 0, 1, 1], places: [], clipboard: "",
    keyHeard: false,  // the last key down reached the window system
    pastePending: false, pasteCode: null, touchFocuses: 0,
    focusedInGesture: false,  // the area's focus came from a touch or click of the player's
  };
  const post = (kind, number, text) => typing.queue.push([kind, number, text || ""]);
  const keep = () => { area.value = ' '; area.setSelectionRange(1, 1); };
  keep();

  // Over the canvas at the caret, where the system puts its candidate list.
  typing.place = () => {
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width, sy = box.height / canvas.height;
    const [x, y, w, h] = typing.rect;
    const style = {left: box.left + x * sx + 'px', top: box.top + y * sy + 'px',
                   width: Math.max(w * sx, 1) + 'px', height: Math.max(h * sy, 1) + 'px'};
    for (const name in style)
      if (area.style[name] !== style[name]) area.style[name] = style[name];
  };
  typing.focus = () => {
    typing.place();
    if (document.activeElement === area) return;
    typing.focusedInGesture = false;
    area.focus({preventScroll: true});
  };

  const pasted = (text) => {
    if (!typing.pastePending) return;
    typing.pastePending = false;
    typing.clipboard = text;
    post(3, 0, "");
  };
  window.addEventListener('keydown', (event) => {
    if (!typing.on || document.activeElement !== area) return;
    if (event.isComposing || event.keyCode === 229) {
      typing.keyHeard = false;
      event.stopImmediatePropagation();
      return;
    }
    typing.keyHeard = true;
    if (event.code === 'KeyV' && (event.ctrlKey || event.metaKey) && !event.altKey) {
      event.stopImmediatePropagation();
      if (event.repeat || typing.pastePending) return;
      typing.pastePending = true;
      typing.pasteCode = event.code;
      // The browser pastes, if it does, before this task ends; otherwise the clipboard is asked
      // (with the player's permission), and the page's own text is pasted if it says no.
      setTimeout(() => {
        if (!typing.pastePending) return;
        if (navigator.clipboard && navigator.clipboard.readText)
          navigator.clipboard.readText().then(pasted, () => pasted(typing.clipboard));
        else
          pasted(typing.clipboard);
      }, 0);
    }
  }, true);
  // SDL makes its text from the key presses, and so takes away their typing: the area types.
  window.addEventListener('keypress', (event) => {
    if (typing.on && document.activeElement === area) event.stopImmediatePropagation();
  }, true);
  window.addEventListener('keyup', (event) => {
    if (event.code !== typing.pasteCode) return;
    typing.pasteCode = null;
    event.stopImmediatePropagation();
  }, true);

  area.addEventListener('paste', (event) => {
    event.preventDefault();
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : "";
    if (typing.pastePending)
      pasted(text);
    else if (text)
      post(0, 0, text);  // pasted without Ctrl+V (a phone's paste): typed
  });
  area.addEventListener('beforeinput', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    const unheard = !typing.keyHeard;
    typing.keyHeard = false;
    event.preventDefault();
    switch (event.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        if (event.data) post(0, 0, event.data);
        break;
      case 'insertLineBreak':
      case 'insertParagraph':
        if (unheard) post(2, 1, "");
        break;
      case 'deleteContentBackward':
        if (unheard) post(2, 0, "");
        break;
      case 'deleteContentForward':
        if (unheard) post(2, 2, "");
        break;
    }
  });
  area.addEventListener('input', (event) => {
    if (event.inputType !== 'insertCompositionText') return;
    const composition = area.value.slice(1);
    const cursor = Array.from(area.value.slice(1, Math.max(area.selectionEnd, 1))).length;
    post(1, cursor, composition);
  });
  area.addEventListener('blur', () => { typing.focusedInGesture = false; });
  area.addEventListener('compositionend', (event) => {
    post(1, 0, "");
    if (event.data) post(0, 0, event.data);
    keep();
  });

  // A touch or click that ends on a field focuses the area at once, within the player's own
  // gesture, which a phone needs before it shows its keyboard; the program's next frame
  // turns text input on, or, if it gave the field no focus after all, off again. A program
  // quick enough to focus the field while the finger was still down focused it outside the
  // gesture: the area takes the focus again, within it.
  canvas.addEventListener('pointerup', (event) => {
    if (!event.isPrimary || typing.focusedInGesture) return;
    const box = canvas.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return;
    const x = (event.clientX - box.left) * canvas.width / box.width;
    const y = (event.clientY - box.top) * canvas.height / box.height;
    const p = typing.places;
    for (let i = 0; i < p.length; i += 4) {
      if (x >= p[i] && x < p[i] + p[i + 2] && y >= p[i + 1] && y < p[i + 1] + p[i + 3]) {
        if (document.activeElement === area) area.blur();
        typing.focus();
        typing.focusedInGesture = true;
        typing.touchFocuses++;
        return;
      }
    }
  });
});

EM_JS(void, PageTextInput, (bool on), {
  const typing = Module.typing;
  typing.on = on;
  if (on) {
    typing.focus();
  } else if (document.activeElement === typing.area) {
    typing.area.blur();
  }
});

EM_JS(void, PageTextRect, (int x, int y, int w, int h), {
  Module.typing.rect = [x, y, w, h];
  if (Module.typing.on) Module.typing.place();
});

// The fields drawn in the last frame, and the area's focus kept while text input is on: a
// click elsewhere on the page takes it away, a frame gives it back (unless the page itself
// lost the focus, to the browser's address bar say).
EM_JS(void, PageTypingFrame, (const int* places, int count), {
  const typing = Module.typing;
  typing.places.length = count * 4;
  for (let i = 0; i < count * 4; ++i) typing.places[i] = HEAP32[(places >> 2) + i];
  if (typing.on && document.activeElement !== typing.area && document.hasFocus())
    typing.focus();
  else if (!typing.on && document.activeElement === typing.area)
    typing.area.blur();
});

// The next queued event's length in UTF-8 bytes, its kind and number; -1 when none.
EM_JS(int, PeekPageTyping, (int* kind, int* number), {
  const head = Module.typing.queue[0];
  if (!head) return -1;
  HEAP32[kind >> 2] = head[0];
  HEAP32[number >> 2] = head[1];
  return lengthBytesUTF8(head[2]);
});

// Takes the next queued event, its text into `out` (size bytes and a NUL).
EM_JS(void, TakePageTyping, (char* out, int size), {
  stringToUTF8(Module.typing.queue.shift()[2], out, size + 1);
});

EM_JS(int, PageClipboardLength, (), { return lengthBytesUTF8(Module.typing.clipboard); });
EM_JS(void, PageClipboard, (char* out, int size), {
  stringToUTF8(Module.typing.clipboard, out, size + 1);
});
EM_JS(void, SetPageClipboard, (const char* text), {
  const typing = Module.typing;
  typing.clipboard = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(typing.clipboard).catch(() => {});
});

void TextInput(bool on) {
  // SDL lets a key's default action happen only while its text input is on: the area hears
  // the keys then.
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
  PageTextInput(on);
}

void TextInputRect(const TextRect& rect) { PageTextRect(rect.x, rect.y, rect.w, rect.h); }

std::string Clipboard() {
  std::string text(PageClipboardLength(), '\0');
  PageClipboard(text.data(), static_cast<int>(text.size()));
  return text;
}

void SetClipboard(const std::string& text) { SetPageClipboard(text.c_str()); }

const TextSystem kWindowText{&TextInput, &TextInputRect, &Clipboard, &SetClipboard};

// A key pressed and let go within the frame, as the window system would have posted it.
void Tap(int key, int character) {
  PostKeyDown(character);
  PostKey(key, true);
  PostKey(key, false);
}

}  // namespace

const TextSystem& WindowTextSystem() { return kWindowText; }

void StartWindowText() { ListenForTyping(); }

bool WindowSystemTypes() { return false; }

void TakeWindowText() {
  const std::span<const TextRect> places = TypingPlaces();
  static_assert(sizeof(TextRect) == 4 * sizeof(int));
  PageTypingFrame(reinterpret_cast<const int*>(places.data()), static_cast<int>(places.size()));

  static std::string text;  // kept, so that typing allocates only for its longest text
  int kind = 0, number = 0;
  for (int length; (length = PeekPageTyping(&kind, &number)) >= 0;) {
    text.resize(length);
    TakePageTyping(text.data(), length);
    switch (kind) {
      case TYPED:
        PostText(text);
        break;
      case COMPOSING:
        PostComposition(text, number);
        break;
      case KEY_PRESSED:
        if (number == 0) Tap(KEY_BACKSPACE, SDLK_BACKSPACE);
        if (number == 1) Tap(KEY_ENTER, SDLK_RETURN);
        if (number == 2) Tap(KEY_DELETE, SDLK_DELETE);
        break;
      case PASTE_PRESSED:
        Tap(KEY_V, SDLK_v);
        break;
      default:
        break;
    }
  }
}

}  // namespace Platform
