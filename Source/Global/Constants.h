// The program's named constants: mouse, window, label, text-area, progress-bar and
// interface-event vocabularies. Enumerations count from 0; flag sets have a _DEFAULT of 0
// (no flags given) and powers of two combined with Or.
#pragma once

// Mouse focus (reserved: nothing keeps or tests a focus kind yet).
constexpr int MOUSEFOCUS_OTHER = 0;
constexpr int MOUSEFOCUS_INTERFACE = 1;
constexpr int MOUSEFOCUS_GAME = 2;

// Mouse lock state: free, or taken by an interface interaction.
constexpr int MOUSE_FREE = 0;
constexpr int MOUSE_BUSY = 1;

// Logical mouse buttons (platform buttons 1 and 2).
constexpr int MOUSE_LEFT = 0;
constexpr int MOUSE_RIGHT = 1;

// Mouse pointers (reserved: nothing selects or draws a pointer kind yet).
constexpr int MOUSEPOINTER_DEFAULT = 0;
constexpr int MOUSEPOINTER_INPUTTEXT = 1;
constexpr int MOUSEPOINTER_WORKING = 2;
constexpr int MOUSEPOINTER_CLOSE = 3;

// Window flags. A window created with 0 gets BODY | TITLEBAR | MINBTN | MAXBTN | CLOSEBTN.
constexpr int UIWINDOW_DEFAULT = 0;
constexpr int UIWINDOW_BACKGROUND = 1;
constexpr int UIWINDOW_BODY = 2;
constexpr int UIWINDOW_TITLEBAR = 4;
constexpr int UIWINDOW_MINBTN = 8;
constexpr int UIWINDOW_MAXBTN = 16;
constexpr int UIWINDOW_CLOSEBTN = 32;
constexpr int UIWINDOW_PINNED = 64;

// Label flags.
constexpr int UILABEL_DEFAULT = 0;
constexpr int UILABEL_BACKGROUND = 1;
constexpr int UILABEL_BORDER = 2;
constexpr int UILABEL_DYNAMIC = 4;
constexpr int UILABEL_DROPSHADOW = 8;

// Text-area flags.
constexpr int UITEXTAREA_DEFAULT = 0;
constexpr int UITEXTAREA_EDITABLE = 1;

// Progress-bar flags. A bar created with 0 gets BACKGROUND | BORDER | TEXT.
constexpr int UIPROGBAR_DEFAULT = 0;
constexpr int UIPROGBAR_BACKGROUND = 1;
constexpr int UIPROGBAR_BORDER = 2;
constexpr int UIPROGBAR_TEXT = 4;
constexpr int UIPROGBAR_SLIDER = 8;

// Interface event kinds: the Event of a widget's notice to the program (UINotices.h). A
// button posts UIEVENT_BUTTON, a progress bar UIEVENT_PROGBAR; no window posts UIEVENT_WINDOW
// yet. A program's own kinds number their notices from UIEVENT_PROGRAM on, clear of these.
constexpr int UIEVENT_PROGBAR = 0;
constexpr int UIEVENT_BUTTON = 1;
constexpr int UIEVENT_WINDOW = 2;
constexpr int UIEVENT_PROGRAM = 100;
// A typing field (TUIEditField): its text changed in this frame (Value: its length in code
// points), and Enter was pressed in it (Value 0); the program then reads the field's text.
constexpr int UIEVENT_FIELDEDIT = 20;
constexpr int UIEVENT_FIELDENTER = 21;

// Typing-field flags: PASSWORD shows one dot per character and keeps the text off the
// clipboard.
constexpr int UIEDITFIELD_DEFAULT = 0;
constexpr int UIEDITFIELD_PASSWORD = 1;
