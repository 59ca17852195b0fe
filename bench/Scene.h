// The scenes the frame benchmark times, and its scripted pointer.
//
// A scene is made after the shell is open: the demonstration, N copies of "BIG WINDOW!"'s
// content laid out in a fixed pattern, a window of typing fields, or nothing at all. The drag script feeds the input
// snapshot directly, one step per frame, as a player's hand would: it drags the front
// window in circles (translucent while held) and now and then clicks its progress bar.
#pragma once

namespace Bench {

enum class Scene { Demonstration, Windows, Empty, Typing };

// Creates the scene's windows (and the interface images they need). windows is used by
// Scene::Windows only.
void CreateScene(Scene scene, int windows);

// A game's step: asks whether each widget of the front window told anything this frame and
// reads every notice.
void Listen();

// Posts what a player types into the focused field for script step `step`: a character
// each frame, in several scripts, a composition now and then, and the editing keys that
// take it all away again, so that the field's text stays within its room.
void TypingStep(long step);

// Posts the pointer and left button for script step `step` (0, 1, 2, ...).
void DragStep(long step);

}  // namespace Bench
