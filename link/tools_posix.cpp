#include "link/tools.h"

namespace ventrel {

ToolRequest KillReceiveCommand() { return {"pkill", {"-KILL", "-x", "receive.exe"}}; }

LaunchRequest WebPageLaunch(const std::string& address) {
  return {"xdg-open", address, ShowCommand::Hide};
}

// The shell runs inside the terminal in the working directory, so the glob expands there.
LaunchRequest FirmwareUploaderLaunch() {
  return {"x-terminal-emulator", "-e sh -c \"./micronucleus.exe --run *.hex\"",
          ShowCommand::ShowNormal};
}

// python27.dll is the Windows tools' runtime; nothing on other systems needs it.
std::vector<std::string> RequiredCompanionFiles() { return {"reaper.exe", "send.exe"}; }

}  // namespace ventrel
