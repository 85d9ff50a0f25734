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
  EXPECT_TRUE(kill.started) << kill.startFailure;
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
  EXPECT_FALSE(kill.started) << kill.startFailure;
  EXPECT_FALSE(Marked("work", "pkill"));
}

// An empty entry and "." mean the working directory to a shell; for a system program they mean
// nothing, so the decoy there never runs, whether the real one is found further on or not at all.
TEST_F(SystemProgramLookup, EmptyAndRelativePathEntriesAreSkipped) {
  Scripts("pkill");
  const std::string bin = (root_ / "bin").string();
  struct Case {
    std::string path;
    bool found;
  };
  const Case cases[] = {
      {":" + bin, true},   {"." + (":" + bin), true},
      {"./:" + bin, true}, {"work:" + bin, true},
      {bin + ":", true},   {"", false},
      {":", false},        {".", false},
      {"./", false},       {"::.", false},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_ / "marks");
    fs::create_directories(root_ / "marks");
    RunResult kill;
    {
      linktest::ScopedPath path(c.path);
      linktest::ScopedWorkingDirectory work(root_ / "work");
      kill = RunAndCapture(KillReceiveCommand());
    }
    EXPECT_FALSE(Marked("work", "pkill")) << "PATH \"" << c.path << "\" ran the decoy";
    EXPECT_EQ(kill.started, c.found) << "PATH \"" << c.path << "\": " << kill.startFailure;
    EXPECT_EQ(Marked("bin", "pkill"), c.found) << "PATH \"" << c.path << "\"";
  }
}

// Without PATH, the system's default path is searched (as the shell and execvp do), and still not
// the working directory.
TEST_F(SystemProgramLookup, UnsetPathSearchesTheSystemsDefaultPath) {
  Script("work", "sh");
  RunResult run;
  {
    linktest::ScopedPath path(std::nullopt);
    linktest::ScopedWorkingDirectory work(root_ / "work");
    run = RunAndCapture({"sh", {"-c", "printf found"}, ProgramSearch::SystemPath});
  }
  EXPECT_TRUE(run.started) << run.startFailure;
  EXPECT_EQ(run.output, "found");
  EXPECT_FALSE(Marked("work", "sh"));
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
  EXPECT_TRUE(run.started) << run.startFailure;
  EXPECT_TRUE(Marked("work", "vlk-companion.exe"));
  EXPECT_FALSE(Marked("bin", "vlk-companion.exe"));
}

}  // namespace
}  // namespace ventrel
