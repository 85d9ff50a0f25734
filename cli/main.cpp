// ventrel-cli: the window's board operations and settings files from a terminal.
#include "cli/app.h"
#include "cli/console.h"
#include "link/runner.h"

int main(int argc, char** argv) {
  ventrel::cli::GuardStandardStreams();
  ventrel::SystemToolRunner runner;
  return ventrel::cli::FinishCli(
      ventrel::cli::RunCli(ventrel::cli::Utf8Arguments(argc, argv), runner));
}
