#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "link/process_posix.h"
#include "link/tools.h"
#include "link/windows_program.h"
#include "link/wine_posix.h"

#ifndef VENTREL_REAPER_INSTALL_DIR
#error "VENTREL_REAPER_INSTALL_DIR: the reaper's install folder, relative to the programs' one"
#endif

namespace ventrel {

// pkill takes a pattern: the dot is escaped so that only the name itself matches.
ToolRequest KillReceiveCommand() {
  return {"pkill", {"-KILL", "-x", "receive\\.exe"}, ProgramSearch::SystemPath};
}

int KillReceiveSignal() { return SIGKILL; }

LaunchRequest WebPageLaunch(const std::string& address) {
  return {"xdg-open", address, ShowCommand::Hide, ProgramSearch::SystemPath};
}

namespace {

constexpr const char* kUploader = "./micronucleus.exe";
// What the scripts below read: the Wine to run, or what to tell instead.
constexpr const char* kWineVariable = "VENTREL_WINE";
constexpr const char* kNoticeVariable = "VENTREL_NOTICE";

// The environment with `name` set to `value`, and any earlier value of it dropped.
std::vector<std::string> WithVariable(std::vector<std::string> environment, const std::string& name,
                                      const std::string& value) {
  const std::string start = name + "=";
  std::erase_if(environment, [&](const std::string& entry) { return entry.rfind(start, 0) == 0; });
  environment.push_back(start + value);
  return environment;
}

}  // namespace

// The shell runs inside the terminal in the working directory, so the glob expands there. What
// the script runs or says comes through the environment, never pasted into its text.
LaunchRequest FirmwareUploaderLaunch() {
  LaunchRequest launch{"x-terminal-emulator", "-e sh -c \"./micronucleus.exe --run *.hex\"",
                       ShowCommand::ShowNormal, ProgramSearch::SystemPath};
  if (!IsWindowsProgram(kUploader)) return launch;
  const std::optional<posix::Command> wine = wine::LaunchCommand(kUploader, {});
  if (!wine) {
    // Kept open until Enter or its close, or the message would vanish with the terminal.
    launch.parameters =
        "-e sh -c \"printf '%s\\n' \\\"$" + std::string(kNoticeVariable) + "\\\"; read -r _\"";
    launch.environment = WithVariable(posix::CallerEnvironment(), kNoticeVariable,
                                      NeedsWineMessage("micronucleus.exe"));
    return launch;
  }
  // Wine makes the prefix itself, in a folder that must be there.
  if (const std::optional<std::filesystem::path> prefix = WinePrefixFolder()) {
    std::error_code error;
    std::filesystem::create_directories(prefix->parent_path(), error);
  }
  launch.parameters = "-e sh -c \"exec \\\"$" + std::string(kWineVariable) +
                      "\\\" ./micronucleus.exe --run *.hex\"";
  launch.environment = WithVariable(wine->environment, kWineVariable, wine->program);
  return launch;
}

// python27.dll is the Windows tools' runtime; nothing on other systems needs it.
std::vector<std::string> RequiredCompanionFiles() { return {"reaper.exe", "send.exe"}; }

std::filesystem::path RunningProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

// Relative to the programs, not to a prefix: an unpacked package works wherever it lies.
std::vector<std::filesystem::path> InstalledReaperPlaces(
    const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  return {(programFolder / VENTREL_REAPER_INSTALL_DIR / "reaper.exe").lexically_normal()};
}

namespace {

// An absolute path from the environment; XDG ignores relative ones.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> HomeFolder() {
  if (auto home = AbsoluteFromEnvironment("HOME")) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/')
    return std::nullopt;
  return std::filesystem::path(found->pw_dir);
}

// Ventrel's folder in the XDG data folder: $XDG_DATA_HOME, else ~/.local/share.
std::optional<std::filesystem::path> UserDataFolder() {
  std::optional<std::filesystem::path> data = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (!data) {
    const std::optional<std::filesystem::path> home = HomeFolder();
    if (!home) return std::nullopt;
    data = *home / ".local" / "share";
  }
  return *data / "ventrel";
}

}  // namespace

std::optional<std::filesystem::path> UserToolsFolder() {
  const std::optional<std::filesystem::path> data = UserDataFolder();
  if (!data) return std::nullopt;
  return *data / "ferramentas";
}

bool RunsThroughWine(const std::filesystem::path& program) { return IsWindowsProgram(program); }

std::optional<std::filesystem::path> WinePrefixFolder() {
  const std::optional<std::filesystem::path> data = UserDataFolder();
  if (!data) return std::nullopt;
  return *data / "wine";
}

}  // namespace ventrel
