#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// An unpacked install: the programs in usr/bin, the reaper in usr/libexec/ventrel, and a tools'
// folder apart. The root's name holds a space and quotes, as a user's folder may.
class ReaperLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("ventrel-reaper \"it's\" " + std::to_string(::getpid()));
    fs::remove_all(root_);
    programs_ = root_ / "usr" / "bin";
    installed_ = root_ / "usr" / "libexec" / "ventrel" / "reaper.exe";
    tools_ = root_ / "tools";
    for (const fs::path& dir : {programs_, installed_.parent_path(), tools_, root_ / "marks"})
      fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A reaper that leaves a mark named after where it lies.
  void Reaper(const fs::path& file, const std::string& mark) {
    std::ofstream(file) << "#!/bin/sh\necho ran > \"$(dirname \"$0\")/" << mark << "\"\n";
    fs::permissions(file, fs::perms::owner_all);
  }

  fs::path root_, programs_, installed_, tools_;
};

TEST_F(ReaperLookup, InstalledPlaceIsBesideTheProgramsFolder) {
  EXPECT_EQ(InstalledReaperPlaces(programs_), std::vector<fs::path>{installed_});
  EXPECT_TRUE(InstalledReaperPlaces(fs::path()).empty());
}

TEST_F(ReaperLookup, ToolsFolderFirstThenTheInstalledOne) {
  struct Case {
    const char* name;
    bool inTools;
    bool folderInTools;  // a folder named reaper.exe, which is no reaper
    bool installed;
    std::optional<fs::path> found;
    std::string launched;
    bool windowsInTools = false;  // the one in tools is a Windows program, which runs through Wine
  };
  const std::string bare = kReaperFile;
  const Case cases[] = {
      {"both", true, false, true, tools_ / "reaper.exe", bare},
      {"tools only", true, false, false, tools_ / "reaper.exe", bare},
      {"installed only", false, false, true, installed_, installed_.string()},
      {"a folder in tools", false, true, true, installed_, installed_.string()},
      {"neither", false, false, false, std::nullopt, bare},
      {"a folder, none installed", false, true, false, std::nullopt, bare},
      {"a Windows one in tools, one installed", true, false, true, installed_, installed_.string(),
       true},
      {"a Windows one in tools only", true, false, false, tools_ / "reaper.exe", bare, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tools_ / "reaper.exe");
    fs::remove_all(installed_);
    if (c.inTools) Reaper(tools_ / "reaper.exe", "tools");
    if (c.windowsInTools) {
      // The least of a PE image: "MZ", and at the offset it names, "PE\0\0".
      std::string image(0x84, '\0');
      image.replace(0, 2, "MZ");
      image[0x3C] = static_cast<char>(0x80);
      image.replace(0x80, 4, std::string("PE\0\0", 4));
      std::ofstream(tools_ / "reaper.exe", std::ios::binary | std::ios::trunc) << image;
    }
    if (c.folderInTools) fs::create_directory(tools_ / "reaper.exe");
    if (c.installed) Reaper(installed_, "installed");

    EXPECT_EQ(FindReaper(tools_, programs_), c.found);
    const LaunchRequest launch = ReaperLaunch(tools_, programs_);
    EXPECT_EQ(launch.file, c.launched);
    EXPECT_EQ(launch.parameters, "");
    EXPECT_EQ(CompanionFilePresent(tools_, "reaper.exe", programs_), c.found.has_value());
  }
}

// Installed programs are told by their installed reaper, a file where the install puts it.
TEST_F(ReaperLookup, InstalledProgramsHaveTheirReaperInstalled) {
  EXPECT_FALSE(InstalledPrograms(programs_));
  fs::create_directory(installed_);
  EXPECT_FALSE(InstalledPrograms(programs_)) << "a folder is no reaper";
  fs::remove(installed_);
  Reaper(installed_, "installed");
  EXPECT_TRUE(InstalledPrograms(programs_));
  EXPECT_FALSE(InstalledPrograms(tools_));
  EXPECT_FALSE(InstalledPrograms(fs::path()));
}

// A missing reaper was looked for in the tools' folder and then where an install put it; any
// other file in the tools' folder alone.
TEST_F(ReaperLookup, CompanionFileFoldersAreWhereThePresenceCheckLooks) {
  EXPECT_EQ(CompanionFileFolders(tools_, "reaper.exe", programs_),
            (std::vector<fs::path>{tools_, installed_.parent_path()}));
  EXPECT_EQ(CompanionFileFolders(tools_, "send.exe", programs_), std::vector<fs::path>{tools_});
  EXPECT_EQ(CompanionFileFolders(tools_, "reaper.exe", fs::path()), std::vector<fs::path>{tools_});
  fs::remove_all(installed_.parent_path());
  EXPECT_EQ(CompanionFileFolders(tools_, "reaper.exe", programs_), std::vector<fs::path>{tools_})
      << "no install there";
}

// Only the reaper has an installed place: send.exe must lie in the tools' folder.
TEST_F(ReaperLookup, OtherCompanionFilesOnlyInTheToolsFolder) {
  std::ofstream(installed_.parent_path() / "send.exe") << "x";
  std::ofstream(programs_ / "send.exe") << "x";
  EXPECT_FALSE(CompanionFilePresent(tools_, "send.exe", programs_));
  fs::create_directory(tools_ / "send.exe");
  EXPECT_FALSE(CompanionFilePresent(tools_, "send.exe", programs_)) << "a folder is no file";
  fs::remove(tools_ / "send.exe");
  std::ofstream(tools_ / "send.exe") << "x";
  EXPECT_TRUE(CompanionFilePresent(tools_, "send.exe", programs_));
}

// The launch a read makes from the tools' folder starts the installed reaper, whose path holds a
// space and quotes, and not one elsewhere on the way.
TEST_F(ReaperLookup, InstalledReaperIsLaunchedByItsPath) {
  Reaper(installed_, "installed.mark");
  {
    linktest::ScopedWorkingDirectory work(tools_);
    std::unique_ptr<OwnedProgram> reaper = LaunchOwned(ReaperLaunch(".", programs_));
    ASSERT_NE(reaper, nullptr) << ReaperLaunch(".", programs_).file;
    const fs::path mark = installed_.parent_path() / "installed.mark";
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!fs::exists(mark) && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(mark)) << "the installed reaper did not run within 20 s";
  }
}

// The firmware uploader's terminal, faked: it records its arguments and environment, then runs
// its command as a terminal does, in the working folder and with that environment. A fake Wine
// records what it was asked to run and in which prefix. The root's name holds a space, quotes
// and a command substitution, which must reach the programs as they are and never run.
class FirmwareUploaderTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("ventrel-micro \"it's\" $(touch pwned) " + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* dir : {"work", "bin", "out", "data"}) fs::create_directories(root_ / dir);
    std::ofstream(root_ / "work" / "firmware.hex") << ":00000001FF\n";
    std::ofstream(root_ / "work" / "leia-me.txt") << "x";
    Script(root_ / "bin" / "x-terminal-emulator",
           "printf '%s\\n' \"$@\" > \"$VLK_OUT/terminal-argv\"\n"
           "/usr/bin/env -0 > \"$VLK_OUT/terminal-env\"\n"
           "shift\n"
           "\"$@\" > \"$VLK_OUT/terminal-output\" 2>&1 < /dev/null\n"
           ": > \"$VLK_OUT/done\"\n");
    fs::create_symlink("/bin/sh", root_ / "bin" / "sh");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void Script(const fs::path& file, const std::string& body) {
    std::ofstream(file) << "#!/bin/sh\n" << body;
    fs::permissions(file, fs::perms::owner_all);
  }
  void FakeWine() {
    Script(root_ / "bin" / "wine",
           "printf '%s\\n' \"$@\" \"WINEPREFIX=$WINEPREFIX\" \"WINEDEBUG=$WINEDEBUG\" \"$(pwd)\""
           " > \"$VLK_OUT/wine\"\n");
  }
  void WindowsUploader() {
    // The least of a PE image: "MZ", and at the offset it names, "PE\0\0".
    std::string image(0x84, '\0');
    image.replace(0, 2, "MZ");
    image[0x3C] = static_cast<char>(0x80);
    image.replace(0x80, 4, std::string("PE\0\0", 4));
    std::ofstream(root_ / "work" / "micronucleus.exe", std::ios::binary) << image;
  }
  void NativeUploader() {
    Script(root_ / "work" / "micronucleus.exe",
           "printf '%s\\n' \"$@\" \"$(pwd)\" > \"$VLK_OUT/native\"\n");
  }

  // Launches the uploader as the firmware dialog does, with a caller's environment that names
  // another prefix and another Wine; waits (bounded) for the terminal to have run its command.
  LaunchRequest Launch() {
    linktest::ScopedPath path((root_ / "bin").string());
    linktest::ScopedVariable out("VLK_OUT", (root_ / "out").string());
    linktest::ScopedVariable xdg("XDG_DATA_HOME", (root_ / "data").string());
    linktest::ScopedVariable prefix("WINEPREFIX", "/tmp/outro-prefixo");
    linktest::ScopedVariable debug("WINEDEBUG", "+all");
    linktest::ScopedVariable otherWine("VENTREL_WINE", "/bin/false");
    linktest::ScopedVariable otherNotice("VENTREL_NOTICE", "outro aviso");
    linktest::ScopedWorkingDirectory work(root_ / "work");
    const LaunchRequest launch = FirmwareUploaderLaunch();
    EXPECT_TRUE(LaunchDetached(launch));
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!fs::exists(root_ / "out" / "done") && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(root_ / "out" / "done")) << "the terminal did not finish within 20 s";
    return launch;
  }

  std::string Out(const std::string& name) const {
    std::ifstream in(root_ / "out" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::istringstream in(Out(name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Every value the terminal got for the variable, in order.
  std::vector<std::string> TerminalVariable(const std::string& name) const {
    std::vector<std::string> values;
    const std::string environment = Out("terminal-env");
    std::istringstream in(environment);
    for (std::string entry; std::getline(in, entry, '\0');)
      if (entry.rfind(name + "=", 0) == 0) values.push_back(entry.substr(name.size() + 1));
    return values;
  }
  std::vector<std::string> TerminalArguments(const std::string& script) const {
    return {"-e", "sh", "-c", script};
  }

  fs::path root_;
};

TEST_F(FirmwareUploaderTerminal, WindowsUploaderRunsThroughWineInVentrelsPrefix) {
  WindowsUploader();
  FakeWine();
  Launch();
  EXPECT_EQ(Lines("terminal-argv"),
            TerminalArguments("exec \"$VENTREL_WINE\" ./micronucleus.exe --run *.hex"));
  const std::string prefix = (root_ / "data" / "ventrel" / "wine").string();
  EXPECT_EQ(TerminalVariable("WINEPREFIX"), std::vector<std::string>{prefix});
  EXPECT_EQ(TerminalVariable("WINEDEBUG"), std::vector<std::string>{"-all"});
  EXPECT_EQ(TerminalVariable("VENTREL_WINE"),
            std::vector<std::string>{(root_ / "bin" / "wine").string()});
  EXPECT_EQ(TerminalVariable("VLK_OUT"), std::vector<std::string>{(root_ / "out").string()})
      << "the rest of the caller's environment is kept";
  // The shell expanded the glob in the working folder; Wine got the prefix.
  EXPECT_EQ(Lines("wine"), (std::vector<std::string>{"./micronucleus.exe", "--run", "firmware.hex",
                                                     "WINEPREFIX=" + prefix, "WINEDEBUG=-all",
                                                     (root_ / "work").string()}));
  EXPECT_EQ(Out("terminal-output"), "");
  EXPECT_TRUE(fs::is_directory(root_ / "data" / "ventrel")) << "Wine makes only the last folder";
  EXPECT_FALSE(fs::exists(root_ / "work" / "pwned"));
}

// A native uploader runs as it always did, with the caller's environment untouched.
TEST_F(FirmwareUploaderTerminal, NativeUploaderRunsItself) {
  NativeUploader();
  FakeWine();
  Launch();
  EXPECT_EQ(Lines("terminal-argv"), TerminalArguments("./micronucleus.exe --run *.hex"));
  EXPECT_EQ(TerminalVariable("WINEPREFIX"), std::vector<std::string>{"/tmp/outro-prefixo"});
  EXPECT_EQ(TerminalVariable("WINEDEBUG"), std::vector<std::string>{"+all"});
  EXPECT_EQ(Lines("native"),
            (std::vector<std::string>{"--run", "firmware.hex", (root_ / "work").string()}));
  EXPECT_FALSE(fs::exists(root_ / "out" / "wine"));
}

// Without Wine, the terminal tells what the other Windows tools tell, and waits until it is read.
TEST_F(FirmwareUploaderTerminal, WindowsUploaderWithoutWineSaysSo) {
  WindowsUploader();
  Launch();
  const std::string message = NeedsWineMessage("micronucleus.exe");
  EXPECT_EQ(message,
            "micronucleus.exe é um programa do Windows; instale o Wine para usá-lo (sudo apt "
            "install wine).");
  EXPECT_EQ(Lines("terminal-argv"),
            TerminalArguments("printf '%s\\n' \"$VENTREL_NOTICE\"; read -r _"));
  EXPECT_EQ(TerminalVariable("VENTREL_NOTICE"), std::vector<std::string>{message});
  EXPECT_EQ(Out("terminal-output"), message + "\n");
  EXPECT_FALSE(fs::exists(root_ / "out" / "wine"));
}

TEST(UserToolsFolder, FollowsTheXdgDataFolder) {
  struct Case {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/srv/dados", "/home/radio", "/srv/dados/ventrel/ferramentas"},
      {"/srv/meus dados", std::nullopt, "/srv/meus dados/ventrel/ferramentas"},
      {std::nullopt, "/home/radio", "/home/radio/.local/share/ventrel/ferramentas"},
      // Empty or relative: not a folder XDG allows, so the default holds.
      {"", "/home/radio", "/home/radio/.local/share/ventrel/ferramentas"},
      {"dados", "/home/o rádio", "/home/o rádio/.local/share/ventrel/ferramentas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgDataHome.value_or("(unset)") + " " + c.home.value_or("(unset)"));
    linktest::ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    linktest::ScopedVariable home("HOME", c.home);
    EXPECT_EQ(UserToolsFolder(), std::optional<fs::path>(c.expected));
  }
}

// Wine's prefix for the Windows tools lies beside the tools' folder, in Ventrel's data folder.
TEST(WinePrefixFolder, BesideTheToolsFolder) {
  linktest::ScopedVariable xdg("XDG_DATA_HOME", "/srv/meus dados");
  EXPECT_EQ(WinePrefixFolder(), std::optional<fs::path>("/srv/meus dados/ventrel/wine"));
  linktest::ScopedVariable relative("XDG_DATA_HOME", "dados");
  linktest::ScopedVariable home("HOME", "/home/radio");
  EXPECT_EQ(WinePrefixFolder(), std::optional<fs::path>("/home/radio/.local/share/ventrel/wine"));
}

// Without a usable HOME, the account's home folder.
TEST(UserToolsFolder, WithoutHomeTheAccountsHomeFolder) {
  std::optional<fs::path> expected;
  {
    linktest::ScopedVariable xdg("XDG_DATA_HOME", std::nullopt);
    linktest::ScopedVariable home("HOME", std::nullopt);
    const std::optional<fs::path> folder = UserToolsFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(folder->is_absolute()) << *folder;
    EXPECT_EQ(folder->filename(), "ferramentas");
    EXPECT_EQ(folder->parent_path().parent_path().filename(), "share");
    expected = folder;
  }
  linktest::ScopedVariable xdg("XDG_DATA_HOME", std::nullopt);
  linktest::ScopedVariable home("HOME", "relativo");
  EXPECT_EQ(UserToolsFolder(), expected);
}

}  // namespace
}  // namespace ventrel
