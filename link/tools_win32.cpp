#include "link/tools.h"

namespace ventrel {

ToolRequest KillReceiveCommand() {
  return {"c:\\windows\\system32\\cmd.exe", {"/c taskkill /f /im receive.exe"}};
}

LaunchRequest WebPageLaunch(const std::string& address) {
  return {"cmd", "/c start " + address, ShowCommand::Hide};
}

LaunchRequest FirmwareUploaderLaunch() {
  return {"cmd", "/c micronucleus.exe --run *.hex", ShowCommand::ShowNormal};
}

std::vector<std::string> RequiredCompanionFiles() {
  return {"reaper.exe", "send.exe", "python27.dll"};
}

}  // namespace ventrel
