#include "Platform/WindowText.h"

#include <SDL.h>

#include "Platform/Renderer.h"

namespace Platform {

namespace {

void TextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void TextInputRect(const TextRect& rect) {
  // The picture's pixels are scale x scale blocks on the window, its corner where placed.
  const TPlacement p = Render::PresentPlacement();
  SDL_Rect area{p.x + rect.x * p.scale, p.y + rect.y * p.scale, rect.w * p.scale, rect.h * p.scale};
  SDL_SetTextInputRect(&area);
}

std::string Clipboard() {
  char* got = SDL_GetClipboardText();  // "" when empty or unavailable, never null on success
  std::string text = got ? got : "";
  SDL_free(got);
  return text;
}

void SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

const TextSystem kWindowText{&TextInput, &TextInputRect, &Clipboard, &SetClipboard};

}  // namespace

const TextSystem& WindowTextSystem() { return kWindowText; }

// The window system's text events are the typing.
void StartWindowText() {}
void TakeWindowText() {}
bool WindowSystemTypes() { return true; }

}  // namespace Platform
