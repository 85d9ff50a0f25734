#include <csignal>

#include "link/tools.h"

namespace ventrel {

// pkill takes a pattern: the dot is escaped so that only the name itself matches.
ToolRequest KillReceiveCommand() {
  return {"pkill", {"-KILL", "-x", "receive\\.exe"}, ProgramSearch::SystemPath};
}

int KillReceiveSignal() { return SIGKILL; }

LaunchRequest WebPageLaunch(const std::string& address) {
  return {"xdg-open", address, ShowCommand::Hide, ProgramSearch::SystemPath};
}

// The shell runs inside the terminal in the working directory, so the glob expands there.
LaunchRequest FirmwareUploaderLaunch() {
  return {"x-terminal-emulator", "-e sh -c \"./micronucleus.exe --run *.hex\"",
          ShowCommand::ShowNormal, ProgramSearch::SystemPath};
}

// python27.dll is the Windows tools' runtime; nothing on other systems needs it.
std::vector<std::string> RequiredCompanionFiles() { return {"reaper.exe", "send.exe"}; }

}  // namespace ventrel
