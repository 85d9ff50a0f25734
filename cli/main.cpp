// ventrel-cli: the window's board operations and settings files from a terminal.
#include "cli/app.h"
#include "cli/console.h"
#include "link/runner.h"

int main(int argc, char** argv) {
  ventrel::SystemToolRunner runner;
  const ventrel::cli::CliResult result =
      ventrel::cli::RunCli(ventrel::cli::Utf8Arguments(argc, argv), runner);
  ventrel::cli::WriteStandardOutput(result.out);
  ventrel::cli::WriteStandardError(result.err);
  return result.exitCode;
}
