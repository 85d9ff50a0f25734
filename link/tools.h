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
// "Erro: não foi possível executar <name>: <reason>", for a tool that is there but did not start.
std::string StartFailureMessage(const std::string& name, const std::string& reason);

enum class ShowCommand { Hide = 0, ShowNormal = 1 };

// Where a bare program name is looked for outside Windows, whose own search is kept as it is.
// Companion tools: the program's directory, the working directory, then PATH. System programs:
// PATH only, so a file of their name beside us never runs in their place.
enum class ProgramSearch { Companion, SystemPath };

struct ToolRequest {
  std::string executable;
  std::vector<std::string> arguments;
  ProgramSearch search = ProgramSearch::Companion;
};

struct LaunchRequest {
  std::string file;
  std::string parameters;
  ShowCommand show = ShowCommand::ShowNormal;
  ProgramSearch search = ProgramSearch::Companion;
};

// What differs between Windows and other systems (tools_win32.cpp / tools_posix.cpp).
ToolRequest KillReceiveCommand();  // ends every running receive.exe
int KillReceiveSignal();           // the signal it ends them with; 0 where there are no signals
LaunchRequest WebPageLaunch(const std::string& address);  // opens the maker's web page
LaunchRequest FirmwareUploaderLaunch();                   // micronucleus in a console of its own
std::vector<std::string> RequiredCompanionFiles();        // checked at start, in this order

}  // namespace ventrel
