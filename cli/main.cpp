// ventrel-cli: the window's board operations and settings files from a terminal.
#include "cli/app.h"
#include "cli/console.h"
#include "cli/output.h"
#include "link/runner.h"

int main(int argc, char** argv) {
  ventrel::cli::GuardStandardStreams();
  ventrel::SystemToolRunner runner;
  ventrel::cli::Output output(ventrel::cli::WriteStandardOutput, ventrel::cli::WriteStandardError);
  const int code = ventrel::cli::RunCli(ventrel::cli::Utf8Arguments(argc, argv), runner, output);
  return output.FinalExitCode(code);
}
