#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "link/runner.h"
#include "link/tools.h"

namespace ventrel {
namespace {

TEST(WindowsTools, KillReceiveCommand) {
  const ToolRequest kill = KillReceiveCommand();
  EXPECT_EQ(BuildToolCommandLine(kill.executable, kill.arguments),
            "c:\\windows\\system32\\cmd.exe \"/c taskkill /f /im receive.exe\"");
}

// The system folder's cmd.exe by its full path, never the bare name the shell would look for in
// the working folder first.
std::string SystemCmd() {
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  return std::string(folder, length) + "\\cmd.exe";
}

TEST(WindowsTools, Launches) {
  const LaunchRequest web = WebPageLaunch("www.example.org");
  EXPECT_EQ(web.file, SystemCmd());
  EXPECT_EQ(web.parameters, "/c start www.example.org");
  EXPECT_EQ(web.show, ShowCommand::Hide);

  const LaunchRequest firmware = FirmwareUploaderLaunch();
  EXPECT_EQ(firmware.file, SystemCmd());
  EXPECT_TRUE(std::filesystem::exists(firmware.file)) << firmware.file;
  EXPECT_EQ(firmware.parameters, "/c micronucleus.exe --run *.hex");
  EXPECT_EQ(firmware.show, ShowCommand::ShowNormal);
}

TEST(WindowsTools, RequiredCompanionFiles) {
  EXPECT_EQ(RequiredCompanionFiles(),
            (std::vector<std::string>{"reaper.exe", "send.exe", "python27.dll"}));
}

}  // namespace
}  // namespace ventrel
