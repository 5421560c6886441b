// stagegen: makes the stage catalogue from the word bank and checks catalogues.
#include <iostream>

#include "stagegen/StagegenCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return wb::StagegenCommand::Run(args, std::cout, std::cerr);
}
