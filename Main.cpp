// Varnel: the client shell. Everything happens in Game::Run; the command line can ask the
// program what it is, or say how to show its picture (CommandLine.h), and then it plays.
#include "CommandLine.h"
#include "Game.h"

int main(int argc, char** argv) {
  CommandLine::Answer answer = CommandLine::Read(argc, argv);
  if (answer.action != CommandLine::Action::Play) return CommandLine::Give(answer);
  CommandLine::Show("varnel", answer);
  Game::Run();
}
