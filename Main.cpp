// Varnel: the client shell. Everything happens in Game::Run.
#include "Game.h"

int main() { Game::Run(); }
