// Varnel: the client shell. Everything happens in Game::Run; the command line can only ask
// the program what it is (CommandLine.h), and without arguments it plays.
#include "CommandLine.h"
#include "Game.h"

int main(int argc, char** argv) {
  const CommandLine::Answer answer = CommandLine::Read(argc, argv);
  if (answer.action != CommandLine::Action::Play) return CommandLine::Give(answer);
  Game::Run();
}
