// ventrel-cli: the window's board operations and settings files from a terminal.
#include "cli/app.h"
#include "cli/console.h"
#include "cli/interrupting_signals.h"
#include "cli/output.h"
#include "link/interruption.h"
#include "link/runner.h"
#include "platform/system_language.h"

int main(int argc, char** argv) {
  ventrel::FollowUserLanguage();
  ventrel::cli::GuardStandardStreams();
  // Ends the tools' runs when a signal comes during a board operation.
  const ventrel::Interruption interruption;
  ventrel::SystemToolRunner runner(interruption);
  ventrel::cli::Output output(ventrel::cli::WriteStandardOutput, ventrel::cli::WriteStandardError);
  const int code = ventrel::cli::RunCli(ventrel::cli::Utf8Arguments(argc, argv), runner, output);
  const int exitCode = output.FinalExitCode(code);
  ventrel::cli::EndByInterruptingSignal();
  return exitCode;
}
