// Prints ventrel-cli's manual page, or with "bash" its bash completion; the build writes both
// beside the program.
#include <iostream>
#include <string_view>

#include "cli/command.h"
#include "cli/generated_pages.h"

int main(int argc, char** argv) {
  const bool bash = argc > 1 && std::string_view(argv[1]) == "bash";
  const auto commands = ventrel::cli::AllCommands();
  std::cout << (bash ? ventrel::cli::BashCompletion(commands)
                     : ventrel::cli::ManPage(commands, VENTREL_VERSION));
  return std::cout.flush() ? 0 : 1;
}
