// Prints ventrel-cli's manual page; the build writes it beside the program.
#include <iostream>

#include "cli/command.h"
#include "cli/manpage.h"

int main() {
  std::cout << ventrel::cli::ManPage(ventrel::cli::AllCommands(), VENTREL_VERSION);
  return std::cout.flush() ? 0 : 1;
}
