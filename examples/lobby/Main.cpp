// Lobby: the shell's start-up, frames and end, with this program's own start-up and step.
#include "Lobby.h"
#include "Shell.h"

int main(int argc, char** argv) { Game::Run(argc, argv, &Lobby::Startup); }
