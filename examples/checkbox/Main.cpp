// Options: the shell's start-up, frames and end, with this program's own start-up.
#include "Game.h"
#include "Options.h"

int main() { Game::Run(&Options::Startup); }
