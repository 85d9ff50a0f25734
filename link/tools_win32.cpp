#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/windows_text_win32.h"
#include "link/tools.h"

namespace ventrel {

namespace {

// The kill command runs cmd.exe from this fixed path; it also stands in for the system folder's
// when the system does not tell that folder.
constexpr char kWindowsSystemCmd[] = "c:\\windows\\system32\\cmd.exe";

// The system's own cmd.exe, by its full path: a cmd.exe in the working folder, where the maker's
// tools are unpacked, must never run in its place.
std::string SystemCmd() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return kWindowsSystemCmd;
  return Narrow(std::wstring(folder, length) + L"\\cmd.exe");
}

}  // namespace

ToolRequest KillReceiveCommand() { return {kWindowsSystemCmd, {"/c taskkill /f /im receive.exe"}}; }

int KillReceiveSignal() { return 0; }

LaunchRequest WebPageLaunch(const std::string& address) {
  return {SystemCmd(), "/c start " + address, ShowCommand::Hide};
}

LaunchRequest FirmwareUploaderLaunch() {
  return {SystemCmd(), "/c micronucleus.exe --run *.hex", ShowCommand::ShowNormal};
}

std::vector<std::string> RequiredCompanionFiles() {
  return {"reaper.exe", "send.exe", "python27.dll"};
}

std::filesystem::path RunningProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

std::vector<std::filesystem::path> InstalledReaperPlaces(const std::filesystem::path&) {
  return {};
}

std::optional<std::filesystem::path> UserToolsFolder() { return std::nullopt; }
std::optional<std::filesystem::path> WinePrefixFolder() { return std::nullopt; }

bool RunsThroughWine(const std::filesystem::path&) { return false; }

}  // namespace ventrel
