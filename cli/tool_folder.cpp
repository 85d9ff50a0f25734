/*
 * Picks the folder a board command's tools run in, enters it and starts them from there.
 * FindToolPlace chooses the folder, InToolFolder makes it the working directory, and
 * ToolFolderRunner rewrites the two tools' names to begin at ".", so they are found in that
 * directory. The runner holds no folder of its own: an InToolFolder must be alive while it runs a
 * tool. MissingToolMessage later tells from the same ToolPlace where the search went.
 */
#include "cli/tool_folder.h"

#include <string>
#include <system_error>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/printable.h"
#include "cli/settings_text.h"
#include "files/path_text.h"
#include "link/tools.h"

namespace ventrel::cli {

namespace fs = std::filesystem;

ToolFolderRunner::ToolFolderRunner(ToolRunner& runner) : runner_(runner) {}

RunResult ToolFolderRunner::Run(const ToolRequest& request,
                                std::optional<std::chrono::milliseconds> limit) {
  if (request.executable != kSendTool && request.executable != kReceiveTool)
    return runner_.Run(request, limit);
  ToolRequest inFolder = request;
  // On Windows "send.exe" becomes ".\send.exe", elsewhere "./send.exe". The request is const, so a
  // copy carries the new name.
  inFolder.executable = PathText((fs::path(".") / request.executable).make_preferred());
  return runner_.Run(inFolder, limit);
}

bool ToolFolderRunner::Launch(const LaunchRequest& request) { return runner_.Launch(request); }

std::unique_ptr<OwnedProgram> ToolFolderRunner::LaunchOwned(const LaunchRequest& request) {
  return runner_.LaunchOwned(request);
}

namespace {

[[noreturn]] void RefuseFolder(const fs::path& folder) {
  throw Failure(ExitCode::kUsage, "--tools: a pasta \"" + PrintablePath(PathText(folder)) +
                                      "\" não pôde ser aberta.");
}

}  // namespace

ToolPlace FindToolPlace(const std::optional<fs::path>& given, const fs::path& programFolder) {
  // Taken unchecked and as the sole folder searched; RequireToolFolder or InToolFolder refuses a
  // bad one.
  if (given) return {*given, {*given}, true};
  ToolPlace place{".", {"."}, false};
  std::error_code error;
  // With an error_code a failed look does not throw and counts as not found.
  if (fs::exists(place.folder / kSendTool, error) || !InstalledPrograms(programFolder))
    return place;
  if (const std::optional<fs::path> user = UserToolsFolder()) {
    place.folder = *user;
    place.searched.push_back(*user);
  }
  return place;
}

std::string MissingToolMessage(const ToolPlace& place, const std::string& name,
                               const fs::path& programFolder) {
  std::vector<fs::path> searched = place.searched;
  const std::vector<fs::path> own = CompanionFileFolders(place.folder, name, programFolder);
  // Leaves out the first companion folder, so CompanionFileFolders must return at least one.
  searched.insert(searched.end(), own.begin() + 1, own.end());
  const std::string where = searched.size() == 1 ? "essa pasta" : ShownFolder(place.folder);
  return MissingFileMessage(name) + " " + PrintablePath(SearchedFoldersText(searched)) +
         (place.given ? " (--tools)" : "") + ". Copie para " + PrintablePath(where) +
         " as ferramentas do fabricante da placa, ou dê com --tools a pasta em que elas estão.";
}

void RequireToolFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) RefuseFolder(folder);
}

InToolFolder::InToolFolder(const fs::path& folder) {
  std::error_code error;
  // File names stay relative to the working directory: without it, nothing can come back to it.
  previous_ = fs::current_path(error);
  if (error)
    throw Failure(ExitCode::kBoard, "Erro: a pasta atual não pôde ser lida (" +
                                        Printable(OneLine(error.message())) + ").");
  fs::current_path(folder, error);
  // A throwing constructor runs no destructor; nothing needs undoing, as the working directory has
  // not changed.
  if (error) RefuseFolder(folder);
}

InToolFolder::~InToolFolder() {
  // A destructor must not throw, so if the old folder is gone the process stays where it is.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace ventrel::cli
