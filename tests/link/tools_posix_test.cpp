#include <gtest/gtest.h>

#include "link/runner.h"
#include "link/tools.h"

namespace ventrel {
namespace {

TEST(PosixTools, KillReceiveCommand) {
  const ToolRequest kill = KillReceiveCommand();
  EXPECT_EQ(kill.executable, "pkill");
  EXPECT_EQ(kill.arguments, (std::vector<std::string>{"-KILL", "-x", "receive.exe"}));
}

TEST(PosixTools, Launches) {
  const LaunchRequest web = WebPageLaunch("www.example.org");
  EXPECT_EQ(web.file, "xdg-open");
  EXPECT_EQ(web.parameters, "www.example.org");
  EXPECT_EQ(web.show, ShowCommand::Hide);

  const LaunchRequest firmware = FirmwareUploaderLaunch();
  EXPECT_EQ(firmware.file, "x-terminal-emulator");
  EXPECT_EQ(firmware.parameters, "-e sh -c \"./micronucleus.exe --run *.hex\"");
  EXPECT_EQ(firmware.show, ShowCommand::ShowNormal);
}

TEST(PosixTools, RequiredCompanionFiles) {
  EXPECT_EQ(RequiredCompanionFiles(), (std::vector<std::string>{"reaper.exe", "send.exe"}));
}

}  // namespace
}  // namespace ventrel
