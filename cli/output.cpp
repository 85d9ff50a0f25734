#include "cli/output.h"

#include <utility>

#include "cli/exit_codes.h"
#include "cli/settings_text.h"

namespace ventrel::cli {

namespace {

constexpr std::string_view kProgram = "ventrel-cli: ";

std::string Prefixed(std::string_view label, std::string_view line) {
  std::string text(kProgram);
  text += label;
  text += line;
  return text;
}

}  // namespace

Output::Output(Writer out, Writer err) : out_(std::move(out)), err_(std::move(err)) {}

void Output::Print(std::string_view text) {
  if (outFailed_ || text.empty()) return;
  if (const std::optional<WriteFailure> failure = out_(text)) {
    outFailed_ = true;
    if (!failure->readerGone)
      Error("Não foi possível escrever na saída padrão: " + OneLine(failure->reason) + ".");
  }
}

void Output::Step(std::string_view line) {
  if (!quiet_) Line(line);
}

void Output::Note(std::string_view line) {
  if (!quiet_) Line(Prefixed("nota: ", line));
}

void Output::Warning(std::string_view line) { Line(Prefixed("aviso: ", line)); }

void Output::Error(std::string_view line) { Line(Prefixed("", line)); }

void Output::Line(std::string_view line) {
  // A stream that failed once takes no half lines after it.
  if (errFailed_) return;
  // The pieces from outside were escaped where they were put in; a system's reason too is made
  // harmless here.
  if (err_(ControlsEscaped(line) + "\n")) errFailed_ = true;
}

int Output::FinalExitCode(int code) const {
  const bool failed = outFailed_ || errFailed_;
  if (!failed || code != static_cast<int>(ExitCode::kDone)) return code;
  return static_cast<int>(boardChanged_ ? ExitCode::kReportLost : ExitCode::kFile);
}

}  // namespace ventrel::cli
