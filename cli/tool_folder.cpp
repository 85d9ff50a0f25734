#include "cli/tool_folder.h"

#include <string>
#include <system_error>

#include "cli/exit_codes.h"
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
  inFolder.executable = PathText((fs::path(".") / request.executable).make_preferred());
  return runner_.Run(inFolder, limit);
}

bool ToolFolderRunner::Launch(const LaunchRequest& request) { return runner_.Launch(request); }

std::unique_ptr<OwnedProgram> ToolFolderRunner::LaunchOwned(const LaunchRequest& request) {
  return runner_.LaunchOwned(request);
}

namespace {

[[noreturn]] void RefuseFolder(const fs::path& folder) {
  throw Failure(ExitCode::kUsage,
                "--tools: a pasta \"" + Printable(PathText(folder)) + "\" não pôde ser aberta.");
}

}  // namespace

void RequireToolFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) RefuseFolder(folder);
}

InToolFolder::InToolFolder(const fs::path& folder) : previous_(fs::current_path()) {
  std::error_code error;
  fs::current_path(folder, error);
  if (error) RefuseFolder(folder);
}

InToolFolder::~InToolFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace ventrel::cli
