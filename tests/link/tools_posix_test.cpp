#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "link/runner.h"
#include "link/tools.h"
#include "tests/link/scoped_posix.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

TEST(PosixTools, KillReceiveCommand) {
  const ToolRequest kill = KillReceiveCommand();
  EXPECT_EQ(kill.executable, "pkill");
  // A pattern: the dot escaped, so only the name itself matches.
  EXPECT_EQ(kill.arguments, (std::vector<std::string>{"-KILL", "-x", "receive\\.exe"}));
  EXPECT_EQ(kill.search, ProgramSearch::SystemPath);
}

TEST(PosixTools, Launches) {
  const LaunchRequest web = WebPageLaunch("www.example.org");
  EXPECT_EQ(web.file, "xdg-open");
  EXPECT_EQ(web.parameters, "www.example.org");
  EXPECT_EQ(web.show, ShowCommand::Hide);
  EXPECT_EQ(web.search, ProgramSearch::SystemPath);

  const LaunchRequest firmware = FirmwareUploaderLaunch();
  EXPECT_EQ(firmware.file, "x-terminal-emulator");
  EXPECT_EQ(firmware.parameters, "-e sh -c \"./micronucleus.exe --run *.hex\"");
  EXPECT_EQ(firmware.show, ShowCommand::ShowNormal);
  EXPECT_EQ(firmware.search, ProgramSearch::SystemPath);
}

TEST(PosixTools, RequiredCompanionFiles) {
  EXPECT_EQ(RequiredCompanionFiles(), (std::vector<std::string>{"reaper.exe", "send.exe"}));
}

// A working directory holding decoys named like the system programs, and a PATH of one folder
// holding stand-ins of the same names. Each script leaves a mark saying which one ran.
class SystemProgramLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("ventrel-lookup-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* dir : {"work", "bin", "marks"}) fs::create_directories(root_ / dir);
  }
  void TearDown() override { fs::remove_all(root_); }

  void Script(const std::string& dir, const std::string& name) {
    const fs::path file = root_ / dir / name;
    const fs::path mark = root_ / "marks" / (dir + "-" + name);
    std::ofstream(file) << "#!/bin/sh\necho ran > '" << mark.string() << "'\necho ran\n";
    fs::permissions(file, fs::perms::owner_all);
  }
  void Scripts(const std::string& name) {
    Script("work", name);
    Script("bin", name);
  }

  bool Marked(const std::string& dir, const std::string& name) const {
    return fs::exists(root_ / "marks" / (dir + "-" + name));
  }
  bool WaitForMark(const std::string& dir, const std::string& name) const {
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until) {
      if (Marked(dir, name)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Marked(dir, name);
  }

  fs::path root_;
};

TEST_F(SystemProgramLookup, KillCommandRunsThePkillOnThePath) {
  Scripts("pkill");
  RunResult kill;
  {
    linktest::ScopedPath path((root_ / "bin").string());
    linktest::ScopedWorkingDirectory work(root_ / "work");
    kill = RunAndCapture(KillReceiveCommand());
  }
  EXPECT_TRUE(kill.started);
  EXPECT_EQ(kill.output, "ran\n");
  EXPECT_TRUE(Marked("bin", "pkill"));
  EXPECT_FALSE(Marked("work", "pkill")) << "the decoy in the working directory ran";
}

TEST_F(SystemProgramLookup, LaunchesRunTheProgramsOnThePath) {
  for (const LaunchRequest& launch : {WebPageLaunch("www.example.org"), FirmwareUploaderLaunch()}) {
    Scripts(launch.file);
    bool taken;
    {
      linktest::ScopedPath path((root_ / "bin").string());
      linktest::ScopedWorkingDirectory work(root_ / "work");
      taken = LaunchDetached(launch);
    }
    EXPECT_TRUE(taken) << launch.file;
    EXPECT_TRUE(WaitForMark("bin", launch.file)) << launch.file;
    EXPECT_FALSE(Marked("work", launch.file)) << "the decoy " << launch.file << " ran";
  }
}

TEST_F(SystemProgramLookup, SystemProgramMissingFromThePathDoesNotRunTheDecoy) {
  Script("work", "pkill");
  RunResult kill;
  {
    linktest::ScopedPath path((root_ / "bin").string());
    linktest::ScopedWorkingDirectory work(root_ / "work");
    kill = RunAndCapture(KillReceiveCommand());
  }
  EXPECT_FALSE(kill.started);
  EXPECT_FALSE(Marked("work", "pkill"));
}

// Companion tools keep the wider lookup: the working directory comes before PATH.
TEST_F(SystemProgramLookup, CompanionToolIsStillFoundInTheWorkingDirectory) {
  Scripts("vlk-companion.exe");
  RunResult run;
  {
    linktest::ScopedPath path((root_ / "bin").string());
    linktest::ScopedWorkingDirectory work(root_ / "work");
    run = RunAndCapture({"vlk-companion.exe", {}});
  }
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(Marked("work", "vlk-companion.exe"));
  EXPECT_FALSE(Marked("bin", "vlk-companion.exe"));
}

}  // namespace
}  // namespace ventrel
