#include "link/tools.h"

#include <system_error>
#include <utility>

namespace ventrel {

std::string MissingFileMessage(const std::string& name) {
  return "Erro: Arquivo " + name + " não foi encontrado!";
}

std::string StartFailureMessage(const std::string& name, const std::string& reason) {
  return "Erro: não foi possível executar " + name + ": " + reason;
}

namespace {

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::filesystem::path> FindReaper(const std::filesystem::path& toolsFolder,
                                                const std::filesystem::path& programFolder) {
  if (std::filesystem::path own = toolsFolder / kReaperTool; IsRegularFile(own)) return own;
  for (std::filesystem::path& place : InstalledReaperPlaces(programFolder))
    if (IsRegularFile(place)) return std::move(place);
  return std::nullopt;
}

LaunchRequest ReaperLaunch(const std::filesystem::path& toolsFolder,
                           const std::filesystem::path& programFolder) {
  LaunchRequest launch{kReaperFile, "", ShowCommand::ShowNormal};
  // The working directory's reaper keeps the launch's own lookup, the one a missing reaper gets.
  if (IsRegularFile(toolsFolder / kReaperTool)) return launch;
  if (auto installed = FindReaper(toolsFolder, programFolder)) launch.file = installed->string();
  return launch;
}

bool CompanionFilePresent(const std::filesystem::path& toolsFolder, const std::string& name,
                          const std::filesystem::path& programFolder) {
  if (name == kReaperTool) return FindReaper(toolsFolder, programFolder).has_value();
  return IsRegularFile(toolsFolder / name);
}

}  // namespace ventrel
