#include "cli/board_session.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "cli/exit_codes.h"
#include "cli/settings_text.h"
#include "cli/tool_folder.h"
#include "codec/error.h"
#include "codec/frames.h"
#include "link/board.h"
#include "link/tools.h"

namespace ventrel::cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kReadingStep = "Lendo a placa...";
constexpr const char* kWritingStep = "Gravando na placa...";
constexpr const char* kVerifyingStep = "Lendo a placa de novo para conferir...";
constexpr const char* kInterruptedWaitingMessage =
    "Interrompido enquanto aguardava outra operação com a placa; nada foi enviado a ela.";

bool ToolPresent(const fs::path& folder, const std::string& name, const fs::path& programFolder) {
  // An installed reaper serves a folder without one.
  if (name == kReaperTool) return FindReaper(folder, programFolder).has_value();
  std::error_code error;
  const fs::file_status status = fs::status(folder / name, error);
  return fs::exists(status) && !fs::is_directory(status);
}

// The window checks its companion files before it starts; here the folder's are checked before
// each operation, with the window's words and the folders searched.
void RequireTools(const ToolPlace& place, std::initializer_list<const char*> names) {
  if (place.given) RequireToolFolder(place.folder);
  const fs::path programFolder = RunningProgramFolder();
  for (const char* name : names) {
    if (!ToolPresent(place.folder, name, programFolder))
      throw Failure(ExitCode::kBoard, MissingToolMessage(place, name, programFolder));
  }
}

// Runs one board operation from the tools' folder and comes back before any file is touched.
template <typename Operation>
BoardOutcome InToolsFolder(ToolRunner& runner, const fs::path& tools, Operation operation) {
  ToolFolderRunner folderRunner(runner);
  const InToolFolder inFolder(tools);
  try {
    return operation(folderRunner);
  } catch (const FieldError& error) {
    throw Failure(ExitCode::kBoard, "Resposta da placa: campo " + FieldLabel(error.field()) +
                                        " inválido: \"" + Printable(error.text()) +
                                        "\" não é um número.");
  } catch (const Error& error) {
    // The link's own words and the system's reason: the error line keeps them from acting on a
    // terminal, and a Windows path in them keeps its backslashes.
    throw Failure(ExitCode::kBoard, OneLine(error.what()));
  }
}

// A value of the text output; an empty callsign as "".
std::string Shown(const std::string& value) {
  return value.empty() ? std::string("\"\"") : Printable(value);
}

// A Morse field in quotes, without the padding after its last symbol.
std::string MorseShown(const std::string& field) {
  return "\"" + Printable(Unpadded(field)) + "\"";
}

void RequireMessage(const BoardOutcome& outcome, const char* success) {
  if (outcome.message != success) throw Failure(ExitCode::kBoard, OneLine(outcome.message));
}

// "label value (gravado: value)" for each value the board answered otherwise; the Morse field
// only where the callsign alone does not show the change (a pause the board lost).
std::string Differences(const BoardReply& answered, const BoardReply& expected) {
  const auto got = SettingsFields(answered.settings);
  const auto wanted = SettingsFields(expected.settings);
  std::string differences;
  const auto add = [&differences](const std::string& label, const std::string& value,
                                  const std::string& written) {
    differences +=
        (differences.empty() ? "" : "; ") + label + " " + value + " (gravado: " + written + ")";
  };
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].value != wanted[i].value)
      add(got[i].label, Shown(got[i].value), Shown(wanted[i].value));
  }
  if (answered.settings.indicativo == expected.settings.indicativo &&
      answered.morseField != expected.morseField) {
    add("Morse", MorseShown(answered.morseField), MorseShown(expected.morseField));
  }
  return differences;
}

}  // namespace

BoardSession::BoardSession(ToolRunner& runner, ToolPlace tools, Output& steps)
    : runner_(runner), tools_(std::move(tools)), steps_(steps), signals_(runner.interruption()) {}

void BoardSession::Lock() {
  if (lock_) return;
  try {
    lock_.emplace(
        kBoardLockWait, [this](const std::string& note) { steps_.Step(note); },
        runner_.interruption());
  } catch (const Error& error) {
    // Interrupted while it waited, nothing had been sent yet.
    const Interruption* interruption = runner_.interruption();
    if (interruption != nullptr && interruption->Requested())
      throw Failure(ExitCode::kBoard, kInterruptedWaitingMessage);
    throw Failure(ExitCode::kBoard, OneLine(error.what()));
  }
}

void BoardSession::Write(const std::string& frame) {
  RequireTools(tools_, {kSendTool});
  Lock();
  steps_.Step(kWritingStep);
  const BoardOutcome outcome =
      InToolsFolder(runner_, tools_.folder,
                    [&frame](ToolRunner& inFolder) { return WriteFrameToBoard(inFolder, frame); });
  RequireMessage(outcome, kWrittenMessage);
}

BoardReply BoardSession::Read() { return ReadTelling(kReadingStep); }

BoardReply BoardSession::ReadTelling(const char* step) {
  RequireTools(tools_, {kSendTool, kReceiveTool, kReaperTool});
  Lock();
  steps_.Step(step);
  const BoardOutcome outcome = InToolsFolder(
      runner_, tools_.folder, [](ToolRunner& inFolder) { return ReadSettingsFromBoard(inFolder); });
  RequireMessage(outcome, kReadMessage);
  return *outcome.reply;
}

void BoardSession::Verify(const std::string& frame) {
  // What the board gives back for it: the callsign without the characters Morse lacks.
  const BoardReply expected = ParseBoardReply(frame);
  BoardReply answered;
  try {
    answered = ReadTelling(kVerifyingStep);
  } catch (const Failure& failure) {
    throw Failure(
        ExitCode::kNotVerified,
        std::string("Configurações enviadas, mas a conferência falhou: ") + failure.what());
  }
  if (answered.settings == expected.settings && answered.morseField == expected.morseField) return;
  throw Failure(ExitCode::kNotVerified,
                "Conferência falhou: a placa respondeu com outros valores: " +
                    Differences(answered, expected) + ".");
}

}  // namespace ventrel::cli
