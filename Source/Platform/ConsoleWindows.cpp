#include <windows.h>

#include <cstdio>

#include "Platform/Console.h"

namespace Platform {

namespace {

// Whether the stream goes where the caller redirected it: a file, a pipe, or a device such as
// NUL. A redirection hands a windowed program that handle, and the C runtime's stream writes
// to it. Call after attaching: only then does a console's handle answer GetConsoleMode.
bool Redirected(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  if (GetFileType(handle) == FILE_TYPE_UNKNOWN) return false;
  DWORD mode = 0;
  return !GetConsoleMode(handle, &mode);
}

}  // namespace

void ReachCallersConsole() {
  // The handles the process was started with, before attaching may fill in missing ones.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  // Fails when the parent has no console (Explorer, a shortcut): the streams stay as they
  // are, leading to a redirection or nowhere.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  // The C runtime set its streams up at start, before the process had a console: each one not
  // redirected is opened again, on the console's output.
  if (!Redirected(out)) std::freopen("CONOUT$", "w", stdout);
  if (!Redirected(err)) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace Platform
