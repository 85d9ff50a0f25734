#include "cli/commands.h"

#include <utility>

#include "cli/exit_codes.h"
#include "cli/report.h"
#include "cli/tool_folder.h"
#include "cli/window_values.h"
#include "codec/error.h"
#include "codec/settingsfile.h"
#include "link/board.h"

namespace ventrel::cli {

namespace fs = std::filesystem;

namespace {

RepeaterSettings LoadSettingsFile(const fs::path& file) {
  try {
    return ParseFileRecord(DecodeSettingsFile(ReadTextFile(file)));
  } catch (const Error& error) {
    throw Failure(ExitCode::kFile, OneLine(error.what()));
  }
}

// The window's saved message, with the full file name.
std::string SaveSettingsFile(const RepeaterSettings& settings, const fs::path& file) {
  try {
    WriteTextFile(EncodeBase64Text(BuildFileRecord(settings)), file);
  } catch (const Error& error) {
    throw Failure(ExitCode::kFile, OneLine(error.what()));
  }
  return "Configurações salvas com sucesso!\n" +
         Utf8FromPath(fs::absolute(file).lexically_normal()) + "\n";
}

// Runs one board operation from the tools' folder and comes back before any file is touched.
template <typename Operation>
BoardOutcome InToolsFolder(ToolRunner& runner, const fs::path& tools, Operation operation) {
  ToolFolderRunner folderRunner(runner, fs::absolute(tools));
  const InToolFolder inFolder(tools);
  try {
    return operation(folderRunner);
  } catch (const Error& error) {
    // A reply field that does not convert.
    throw Failure(ExitCode::kBoard, OneLine(error.what()));
  }
}

void RequireMessage(const BoardOutcome& outcome, const char* success) {
  if (outcome.message != success) throw Failure(ExitCode::kBoard, OneLine(outcome.message));
}

}  // namespace

std::string WriteFileToBoard(ToolRunner& runner, const fs::path& tools, const fs::path& file) {
  return WriteSettingsToBoard(runner, tools, AsWindowHoldsThem(LoadSettingsFile(file)));
}

std::string WriteSettingsToBoard(ToolRunner& runner, const fs::path& tools,
                                 const RepeaterSettings& settings) {
  const BoardOutcome outcome = InToolsFolder(runner, tools, [&settings](ToolRunner& inFolder) {
    return ventrel::WriteSettingsToBoard(inFolder, settings);
  });
  RequireMessage(outcome, kWrittenMessage);
  return outcome.message + "\n";
}

std::string ReadBoard(ToolRunner& runner, const fs::path& tools,
                      const std::optional<fs::path>& save, bool json) {
  const BoardOutcome outcome = InToolsFolder(
      runner, tools, [](ToolRunner& inFolder) { return ReadSettingsFromBoard(inFolder); });
  RequireMessage(outcome, kReadMessage);
  const RepeaterSettings& settings = outcome.reply->settings;
  const std::string saved = save ? SaveSettingsFile(AsWindowHoldsThem(settings), *save) : "";
  if (json) return SettingsJson(settings);
  return SettingsText(settings) + saved;
}

std::string ShowFile(const fs::path& file, bool json) {
  const RepeaterSettings settings = LoadSettingsFile(file);
  return json ? SettingsJson(settings) : SettingsText(settings);
}

std::string MakeFile(const RepeaterSettings& settings, const fs::path& file) {
  return SaveSettingsFile(settings, file);
}

}  // namespace ventrel::cli
