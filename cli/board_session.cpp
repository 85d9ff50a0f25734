#include "cli/board_session.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "cli/exit_codes.h"
#include "cli/report.h"
#include "cli/tool_folder.h"
#include "codec/error.h"
#include "codec/frames.h"
#include "link/board.h"
#include "link/tools.h"

namespace ventrel::cli {

namespace fs = std::filesystem;

namespace {

// The window checks its companion files before it starts; here the folder's are checked before
// each operation, with the window's words.
void RequireTools(const fs::path& folder, std::initializer_list<const char*> names) {
  RequireToolFolder(folder);
  for (const char* name : names) {
    std::error_code error;
    const fs::file_status status = fs::status(folder / name, error);
    if (!fs::exists(status) || fs::is_directory(status))
      throw Failure(ExitCode::kBoard, OneLine(MissingFileMessage(name)));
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
    throw Failure(ExitCode::kBoard, Printable(OneLine(error.what())));
  }
}

// A value of the text output; an empty callsign as "".
std::string Shown(const std::string& value) {
  return value.empty() ? std::string("\"\"") : Printable(value);
}

void RequireMessage(const BoardOutcome& outcome, const char* success) {
  if (outcome.message != success)
    throw Failure(ExitCode::kBoard, Printable(OneLine(outcome.message)));
}

}  // namespace

BoardSession::BoardSession(ToolRunner& runner, fs::path tools)
    : runner_(runner), tools_(std::move(tools)) {}

void BoardSession::Write(const RepeaterSettings& settings) {
  RequireTools(tools_, {kSendTool});
  const BoardOutcome outcome = InToolsFolder(runner_, tools_, [&settings](ToolRunner& inFolder) {
    return WriteSettingsToBoard(inFolder, settings);
  });
  RequireMessage(outcome, kWrittenMessage);
}

RepeaterSettings BoardSession::Read() {
  RequireTools(tools_, {kSendTool, kReceiveTool, "reaper.exe"});
  const BoardOutcome outcome = InToolsFolder(
      runner_, tools_, [](ToolRunner& inFolder) { return ReadSettingsFromBoard(inFolder); });
  RequireMessage(outcome, kReadMessage);
  return outcome.reply->settings;
}

void BoardSession::Verify(const RepeaterSettings& written) {
  // What the board gives back for these: the callsign without the characters Morse lacks.
  const RepeaterSettings expected = ParseBoardReply(BuildWriteFrame(written)).settings;
  RepeaterSettings answered;
  try {
    answered = Read();
  } catch (const Failure& failure) {
    throw Failure(
        ExitCode::kBoard,
        std::string("Configurações enviadas, mas a conferência falhou: ") + failure.what());
  }
  if (answered == expected) return;
  const std::array<FieldText, 9> got = SettingsFields(answered);
  const std::array<FieldText, 9> wanted = SettingsFields(expected);
  std::string differences;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].value == wanted[i].value) continue;
    differences += (differences.empty() ? "" : "; ") + got[i].label + " " + Shown(got[i].value) +
                   " (gravado: " + Shown(wanted[i].value) + ")";
  }
  throw Failure(ExitCode::kBoard,
                "Conferência falhou: a placa respondeu com outros valores: " + differences + ".");
}

}  // namespace ventrel::cli
