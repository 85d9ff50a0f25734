#pragma once

#include <string>
#include <vector>

namespace ventrel {

// Names of the companion tools; the same on every system, since they are the interface.
inline constexpr const char* kSendTool = "send.exe";
inline constexpr const char* kReceiveTool = "receive.exe";
inline constexpr const char* kReaperFile = "\"reaper.exe\"";
inline constexpr const char* kMonitorFile = "\"monitor.exe\"";
inline constexpr const char* kDriverInstallerFile = "\"drivers/install.exe\"";

// "Erro: Arquivo <name> não foi encontrado!"
std::string MissingFileMessage(const std::string& name);

enum class ShowCommand { Hide = 0, ShowNormal = 1 };

struct ToolRequest {
  std::string executable;
  std::vector<std::string> arguments;
};

struct LaunchRequest {
  std::string file;
  std::string parameters;
  ShowCommand show = ShowCommand::ShowNormal;
};

// What differs between Windows and other systems (tools_win32.cpp / tools_posix.cpp).
ToolRequest KillReceiveCommand();                         // ends every running receive.exe
LaunchRequest WebPageLaunch(const std::string& address);  // opens the maker's web page
LaunchRequest FirmwareUploaderLaunch();                   // micronucleus in a console of its own
std::vector<std::string> RequiredCompanionFiles();        // checked at start, in this order

}  // namespace ventrel
