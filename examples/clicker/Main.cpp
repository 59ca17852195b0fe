// Clicker: the shell's start-up, frames and end, with this game's own start-up and step.
#include "Clicker.h"
#include "Shell.h"

int main(int argc, char** argv) { Game::Run(argc, argv, &Clicker::Startup); }
