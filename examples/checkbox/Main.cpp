// Options: the shell's start-up, frames and end, with this program's own start-up.
#include "Options.h"
#include "Shell.h"

int main(int argc, char** argv) { Game::Run(argc, argv, &Options::Startup); }
