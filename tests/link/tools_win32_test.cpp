#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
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

// A cmd.exe in the working folder, where the maker's tools are unpacked, is never run by the web
// page or firmware launch: the system's cmd runs their commands, which start the planted programs
// of those names beside it.
TEST(WindowsTools, CmdPlantedInTheWorkingFolderIsNotRun) {
  namespace fs = std::filesystem;
  const fs::path home = fs::current_path();
  const fs::path marker = home / "launch_marker.exe";
  const fs::path work =
      fs::temp_directory_path() / ("ventrel-cmd-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(work);
  fs::create_directories(work);
  for (const char* name : {"cmd.exe", "micronucleus.exe", "vlk_page.exe"})
    fs::copy_file(marker, work / name);
  fs::current_path(work);

  const bool firmwareTaken = LaunchDetached(FirmwareUploaderLaunch());
  const bool pageTaken = LaunchDetached(WebPageLaunch("vlk_page.exe"));
  // Both commands ran once their programs have left a mark; the decoy would have by then too.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until &&
         !(fs::exists("micronucleus.ran") && fs::exists("vlk_page.ran")))
    Sleep(50);
  const bool uploaderRan = fs::exists("micronucleus.ran");
  const bool pageRan = fs::exists("vlk_page.ran");
  const bool decoyRan = fs::exists("cmd.ran");
  fs::current_path(home);
  std::error_code ignored;
  fs::remove_all(work, ignored);

  EXPECT_TRUE(firmwareTaken);
  EXPECT_TRUE(pageTaken);
  EXPECT_TRUE(uploaderRan) << "the firmware launch's command did not run";
  EXPECT_TRUE(pageRan) << "the web page launch's command did not run";
  EXPECT_FALSE(decoyRan) << "the cmd.exe in the working folder ran";
}

TEST(WindowsTools, RequiredCompanionFiles) {
  EXPECT_EQ(RequiredCompanionFiles(),
            (std::vector<std::string>{"reaper.exe", "send.exe", "python27.dll"}));
}

// Windows keeps the reaper in the working folder only, as the program's own start checks it: one
// beside the program or in an install-like folder never stands in for it.
TEST(WindowsTools, ReaperOnlyInTheToolsFolder) {
  namespace fs = std::filesystem;
  const fs::path root =
      fs::temp_directory_path() / ("ventrel-reaper-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(root);
  fs::create_directories(root / "tools");
  fs::create_directories(root / "libexec" / "ventrel");
  fs::create_directories(root / "bin");
  for (const fs::path& place :
       {root / "bin" / "reaper.exe", root / "libexec" / "ventrel" / "reaper.exe"})
    std::ofstream(place) << "x";
  EXPECT_TRUE(InstalledReaperPlaces(root / "bin").empty());
  EXPECT_EQ(FindReaper(root / "tools", root / "bin"), std::nullopt);
  EXPECT_EQ(ReaperLaunch(root / "tools", root / "bin").file, kReaperFile);
  EXPECT_FALSE(CompanionFilePresent(root / "tools", "reaper.exe", root / "bin"));
  EXPECT_EQ(UserToolsFolder(), std::nullopt);
  EXPECT_FALSE(InstalledPrograms(root / "bin"));
  EXPECT_EQ(CompanionFileFolders(root / "tools", "reaper.exe", root / "bin"),
            std::vector<std::filesystem::path>{root / "tools"});
  fs::remove_all(root);
}

}  // namespace
}  // namespace ventrel
