// Options: the shell's start-up, frames and end, with this program's own start-up.
#include "Options.h"
#include "Shell.h"

int main() { Game::Run(&Options::Startup); }
