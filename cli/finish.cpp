/*
 * Writes a command's collected output, then its error text, and settles the exit code.
 */
#include <optional>
#include <string>

#include "cli/app.h"
#include "cli/console.h"
#include "cli/exit_codes.h"
#include "cli/report.h"

namespace ventrel::cli {

int FinishCli(const CliResult& result) {
  int exitCode = result.exitCode;
  const auto failed = [&exitCode] {
    // Only a success turns into kFile; a code that already tells of a failure is kept, whichever
    // stream fails.
    if (exitCode == static_cast<int>(ExitCode::kDone)) exitCode = static_cast<int>(ExitCode::kFile);
  };
  if (const std::optional<std::string> reason = WriteStandardOutput(result.out)) {
    failed();
    (void)WriteStandardError(
        "Não foi possível escrever na saída padrão: " + Printable(OneLine(*reason)) + ".\n");
  }
  if (!result.err.empty() && WriteStandardError(result.err)) failed();
  return exitCode;
}

}  // namespace ventrel::cli
