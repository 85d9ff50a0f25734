// The board operations and ventrel-cli against the virtual board's send.exe and receive.exe built
// as Windows programs, run through the real Wine in Ventrel's own prefix, with the native reaper.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "codec/frames.h"
#include "codec/settings.h"
#include "link/board.h"
#include "link/runner.h"
#include "link/tools.h"
#include "tests/fixtures/examples.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using examples::ExampleSettings;

const fs::path kRoot = VENTREL_WINE_E2E_ROOT;
const fs::path kWindowsTools = VENTREL_WINDOWS_TOOLS;

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Our live processes that run in `prefix` (Wine's server and services among them), as
// "pid name".
std::vector<std::string> ProcessesIn(const fs::path& prefix) {
  const std::string mark = "WINEPREFIX=" + prefix.string();
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (!std::all_of(pid.begin(), pid.end(), ::isdigit)) continue;
    const std::string environment = ReadWhole(entry.path() / "environ");
    std::istringstream entries(environment);
    bool inPrefix = false;
    for (std::string variable; std::getline(entries, variable, '\0');)
      inPrefix = inPrefix || variable == mark;
    const std::string stat = ReadWhole(entry.path() / "stat");
    const std::size_t close = stat.rfind(')');
    const bool zombie = close != std::string::npos && stat.substr(close + 2, 1) == "Z";
    if (inPrefix && !zombie) found.push_back(pid + " " + ReadWhole(entry.path() / "comm"));
  }
  return found;
}

// Processes named receive.exe, as the reaper's kill finds them, working in `folder`.
int ReceiveProcessesIn(const fs::path& folder) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    std::error_code error;
    if (std::all_of(pid.begin(), pid.end(), ::isdigit) &&
        ReadWhole(entry.path() / "comm") == "receive.exe\n" &&
        fs::equivalent(fs::read_symlink(entry.path() / "cwd", error), folder, error))
      ++count;
  }
  return count;
}

// The system's runner, keeping how each run of a tool ended.
class RecordingRunner final : public ToolRunner {
 public:
  explicit RecordingRunner(StepNotice notice = {}) : system_(std::move(notice)) {}
  RunResult Run(const ToolRequest& request,
                std::optional<std::chrono::milliseconds> limit = std::nullopt) override {
    runs.push_back({request.executable, system_.Run(request, limit)});
    return runs.back().second;
  }
  bool Launch(const LaunchRequest& request) override { return system_.Launch(request); }
  std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request) override {
    return system_.LaunchOwned(request);
  }
  std::vector<std::pair<std::string, RunResult>> runs;

 private:
  SystemToolRunner system_;
};

// What remains in the prefix once `bound` has passed, or nothing as soon as it is empty.
std::vector<std::string> LeftInPrefix(const fs::path& prefix, std::chrono::seconds bound) {
  const auto until = Clock::now() + bound;
  std::vector<std::string> left = ProcessesIn(prefix);
  while (!left.empty() && Clock::now() < until) {
    std::this_thread::sleep_for(100ms);
    left = ProcessesIn(prefix);
  }
  return left;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A tools folder as a user fills it from the board maker's Windows package, with the native
// reaper, entered for the test; the data folder (and so Ventrel's Wine prefix) under `data`.
class ThroughWine : public testing::Test {
 protected:
  void UseDataFolder(const fs::path& data) {
    data_ = data;
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  }
  fs::path Prefix() const { return data_ / "ventrel" / "wine"; }

  void SetUp() override {
    tools_ = kRoot / "tools";
    fs::remove_all(tools_);
    fs::create_directories(tools_);
    for (const char* name : {"send.exe", "receive.exe", "python27.dll"})
      fs::copy_file(kWindowsTools / name, tools_ / name);
    // As a file copied from elsewhere may come: without the permission to run.
    for (const char* name : {"send.exe", "receive.exe"})
      fs::permissions(tools_ / name, fs::perms::owner_read | fs::perms::owner_write);
    fs::copy_file(VENTREL_REAPER_EXE, tools_ / "reaper.exe");
    home_ = fs::current_path();
    fs::current_path(tools_);
    ::unsetenv("VENTREL_BOARD_STATE");
    UseDataFolder(kRoot / "data");
  }

  void TearDown() override {
    fs::current_path(home_);
    ::unsetenv("XDG_DATA_HOME");
  }

  std::string BoardFrame() const {
    std::istringstream state(ReadWhole(tools_ / "virtual-board.txt"));
    for (std::string line; std::getline(state, line);)
      if (line.rfind("frame=", 0) == 0) return line.substr(6);
    return {};
  }

  fs::path tools_;
  fs::path home_;
  fs::path data_;
};

// A new user's first write: Ventrel makes its prefix first, saying so, and the write's own limit
// and judgement see only what send.exe printed; then a read through the reaper, and a later write
// without the prefix's making. The times are printed for the README.
TEST_F(ThroughWine, FirstWriteMakesThePrefixThenWritesAndReadsBack) {
  UseDataFolder(kRoot / "first-use");
  fs::remove_all(data_);
  std::vector<std::string> notices;
  RecordingRunner runner([&](const std::string& text) { notices.push_back(text); });

  auto start = Clock::now();
  const BoardOutcome first = WriteSettingsToBoard(runner, ExampleSettings());
  const long long firstMs = MillisecondsSince(start);
  EXPECT_EQ(first.message, kWrittenMessage);
  EXPECT_EQ(notices, (std::vector<std::string>{kWinePreparingNotice, ""}));
  EXPECT_TRUE(fs::is_directory(Prefix() / "drive_c"));
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(ExampleSettings()));

  RepeaterSettings other = ExampleSettings();
  other.indicativo = "PY2XYZ";
  other.rabichoMs = 1200;
  start = Clock::now();
  const BoardOutcome later = WriteSettingsToBoard(runner, other);
  const long long laterMs = MillisecondsSince(start);
  EXPECT_EQ(later.message, kWrittenMessage);
  EXPECT_EQ(notices.size(), 2U) << "the prefix was made again";

  start = Clock::now();
  const BoardOutcome read = ReadSettingsFromBoard(runner);
  const long long readMs = MillisecondsSince(start);
  EXPECT_EQ(read.message, kReadMessage);
  ASSERT_TRUE(read.reply.has_value());
  EXPECT_EQ(read.reply->settings.indicativo, "PY2XYZ");
  EXPECT_EQ(read.reply->settings.rabichoMs, 1200);
  ASSERT_EQ(runner.runs.back().first, kReceiveTool);
  EXPECT_FALSE(runner.runs.back().second.timedOut)
      << "the read's limit, not the reaper, ended receive.exe";
  // Nothing of the read outlives it.
  EXPECT_EQ(ReceiveProcessesIn(tools_), 0);
  std::printf(
      "through Wine: first write %lld ms (the prefix made), later write %lld ms, read %lld ms\n",
      firstMs, laterMs, readMs);
}

// Wine's own messages: Debian's wine prints a hint about wine32 and its fixme lines unless told to
// be quiet, and a prefix being made or updated says so. None of it reaches the judgement.
TEST_F(ThroughWine, WinesOwnMessagesAreNotTheToolsOutput) {
  const fs::path fake = kRoot / "noisy-wine";
  fs::create_directories(fake);
  const char* wine = std::getenv("VENTREL_TEST_REAL_WINE");
  const std::string real = wine != nullptr ? wine : "/usr/bin/wine";
  std::ofstream(fake / "wine")
      << "#!/bin/sh\n"
         "case \"$WINEDEBUG\" in *-all*) ;; *)\n"
         "  echo 'it looks like wine32 is missing, you should install it.' >&2\n"
         "  echo '0024:fixme:ntdll:NtQuerySystemInformation info_class SYSTEM_PERFORMANCE' >&2 ;;\n"
         "esac\n"
         "[ -d \"${WINEPREFIX:-$HOME/.wine}\" ] ||\n"
         "  echo \"wine: created the configuration directory '$WINEPREFIX'\" >&2\n"
         "exec '"
      << real << "' \"$@\"\n";
  fs::permissions(fake / "wine", fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", (fake.string() + ":" + path).c_str(), 1);
  ::setenv("WINEDEBUG", "fixme+all", 1);
  SystemToolRunner runner;
  const BoardOutcome written = WriteSettingsToBoard(runner, ExampleSettings());
  const BoardOutcome read = ReadSettingsFromBoard(runner);
  ::setenv("PATH", path.c_str(), 1);
  ::unsetenv("WINEDEBUG");
  EXPECT_EQ(written.message, kWrittenMessage);
  EXPECT_EQ(read.message, kReadMessage);

  // What the tool itself prints still counts: an unplugged board is not found.
  std::ofstream(tools_ / "virtual-board.txt") << "plugged=no\n";
  EXPECT_EQ(WriteSettingsToBoard(runner, ExampleSettings()).message, kBoardNotFoundMessage);
}

// The prefix is made before the tool runs, once for each Wine: another Wine (an upgrade) makes it
// again. A prefix that cannot be made is told, with Wine's words, and the tool is not run. A
// stand-in wine on PATH keeps its calls and says what version it is.
TEST_F(ThroughWine, PrefixIsMadeOnceForEachWineAndItsFailureIsTold) {
  UseDataFolder(kRoot / "stand-in-wine-data");
  fs::remove_all(data_);
  const fs::path fake = kRoot / "stand-in-wine";
  fs::create_directories(fake);
  const fs::path calls = fake / "calls";
  fs::remove(calls);
  std::ofstream(fake / "wine") << "#!/bin/sh\n"
                                  "echo \"$*\" >> '"
                               << calls.string()
                               << "'\n"
                                  "case \"$1\" in\n"
                                  "  --version) cat \"$(dirname \"$0\")/version\" ;;\n"
                                  "  wineboot) [ ! -e \"$(dirname \"$0\")/broken\" ] ||\n"
                                  "    { echo 'wine: could not load kernel32.dll' >&2; exit 1; }\n"
                                  "    mkdir -p \"$WINEPREFIX\" ;;\n"
                                  "  *) exit 0 ;;\n"
                                  "esac\n";
  fs::permissions(fake / "wine", fs::perms::owner_all);
  std::ofstream(fake / "version") << "wine-8.0\n";
  fs::remove(fake / "broken");
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", (fake.string() + ":" + path).c_str(), 1);
  std::vector<std::string> notices;
  SystemToolRunner runner([&](const std::string& text) { notices.push_back(text); });
  const auto callsMade = [&] {
    std::vector<std::string> lines;
    std::istringstream text(ReadWhole(calls));
    for (std::string line; std::getline(text, line);) lines.push_back(line.substr(0, 8));
    fs::remove(calls);
    return lines;
  };
  const std::string send = (tools_ / "send.exe").string();

  WriteSettingsToBoard(runner, ExampleSettings());
  EXPECT_EQ(callsMade(), (std::vector<std::string>{"--versio", "wineboot", send.substr(0, 8)}));
  WriteSettingsToBoard(runner, ExampleSettings());
  EXPECT_EQ(callsMade(), (std::vector<std::string>{"--versio", send.substr(0, 8)}));
  std::ofstream(fake / "version") << "wine-9.0\n";
  WriteSettingsToBoard(runner, ExampleSettings());
  EXPECT_EQ(callsMade(), (std::vector<std::string>{"--versio", "wineboot", send.substr(0, 8)}));
  EXPECT_EQ(notices,
            (std::vector<std::string>{kWinePreparingNotice, "", kWinePreparingNotice, ""}));

  std::ofstream(fake / "version") << "wine-10.0\n";
  std::ofstream(fake / "broken") << "x";
  const BoardOutcome failed = WriteSettingsToBoard(runner, ExampleSettings());
  EXPECT_EQ(callsMade(), (std::vector<std::string>{"--versio", "wineboot"})) << "the tool ran";
  EXPECT_EQ(failed.message,
            WinePrefixFailureMessage(Prefix(),
                                     "o Wine terminou com o código 1 (wine: could not "
                                     "load kernel32.dll)"));
  // Not marked as made: the next run tries again.
  ReadSettingsFromBoard(runner);
  EXPECT_EQ(callsMade(), (std::vector<std::string>{"--versio", "wineboot"}));
  ::setenv("PATH", path.c_str(), 1);
}

// A send.exe stuck with a process of its own is ended at its limit, with all that runs in the
// prefix for it: Wine's server and services too, since nothing else of the user's runs there.
TEST_F(ThroughWine, StuckSendIsEndedWithItsWineProcesses) {
  SystemToolRunner runner;
  // The prefix made beforehand, so that what remains after is the stuck tool's doing.
  ASSERT_EQ(WriteSettingsToBoard(runner, ExampleSettings()).message, kWrittenMessage);
  fs::remove(tools_ / "send.exe");
  fs::copy_file(VENTREL_WINDOWS_STUCK_TOOL, tools_ / "send.exe");
  const auto start = Clock::now();
  const BoardOutcome outcome = WriteSettingsToBoard(runner, ExampleSettings());
  const auto took = Clock::now() - start;
  EXPECT_EQ(outcome.message, ToolLimitMessage(kSendTool, kSendLimit, "as configurações"));
  EXPECT_LT(took, kSendLimit + 15s);
  // Wine's services may take a moment to see their server go.
  const std::vector<std::string> left = LeftInPrefix(Prefix(), 5s);
  EXPECT_TRUE(left.empty()) << "left running in the prefix:\n" << Joined(left);
}

// Without Wine a Windows tool says what it is and what to install; nothing runs.
TEST_F(ThroughWine, WithoutWineTheMessageSaysWhatToInstall) {
  const fs::path empty = kRoot / "no-wine";
  fs::create_directories(empty);
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", empty.c_str(), 1);
  SystemToolRunner runner;
  const BoardOutcome written = WriteSettingsToBoard(runner, ExampleSettings());
  const BoardOutcome read = ReadSettingsFromBoard(runner);
  ::setenv("PATH", path.c_str(), 1);
  const std::string expected =
      "send.exe é um programa do Windows; instale o Wine para usá-lo (sudo apt install wine).";
  EXPECT_EQ(written.message, expected);
  EXPECT_EQ(read.message, expected);
  EXPECT_FALSE(fs::exists(tools_ / "virtual-board.txt"));
}

// A program of this system without the permission to run says so, and how to give it.
TEST_F(ThroughWine, NativeToolWithoutExecutePermissionSaysHowToMendIt) {
  const fs::path odd = kRoot / "tools" / "it's here";
  fs::create_directories(odd);
  fs::copy_file(VENTREL_NATIVE_SEND, odd / "send.exe");
  fs::permissions(odd / "send.exe", fs::perms::owner_read | fs::perms::owner_write);
  fs::current_path(odd);
  SystemToolRunner runner;
  const BoardOutcome outcome = WriteSettingsToBoard(runner, ExampleSettings());
  EXPECT_EQ(outcome.message,
            "Erro: send.exe não tem permissão de execução. Para dá-la, rode no terminal:\n"
            "chmod +x '" +
                (kRoot / "tools" / "it'\\''s here" / "send.exe").string() + "'");
  fs::current_path(tools_);
}

// ventrel-cli runs the Windows tools through Wine as the window does.
TEST_F(ThroughWine, CliWritesAndReadsBack) {
  const auto cli = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--tools", tools_.string()});
    return RunAndCapture({VENTREL_CLI_EXE, arguments}, 120s);
  };
  const RunResult written = cli({"write", "--callsign", "PY2CLI"});
  EXPECT_EQ(written.exitCode, 0U) << written.output;
  EXPECT_NE(written.output.find(kWrittenMessage), std::string::npos) << written.output;
  const RunResult read = cli({"read"});
  EXPECT_EQ(read.exitCode, 0U) << read.output;
  EXPECT_NE(read.output.find("PY2CLI"), std::string::npos) << read.output;
  EXPECT_EQ(ReceiveProcessesIn(tools_), 0);
}

// The troubleshooting panel's launches (monitor.exe, drivers/install.exe) start a Windows
// program through Wine as well; an owned launch ends it with everything it started.
TEST_F(ThroughWine, LaunchesRunWindowsProgramsThroughWine) {
  std::unique_ptr<OwnedProgram> launched = LaunchOwned({"\"receive.exe\"", ""});
  ASSERT_NE(launched, nullptr);
  const auto until = Clock::now() + 60s;
  while (ReceiveProcessesIn(tools_) == 0 && Clock::now() < until) std::this_thread::sleep_for(50ms);
  EXPECT_EQ(ReceiveProcessesIn(tools_), 1) << "receive.exe did not run through Wine within 60 s";
  launched.reset();
  EXPECT_EQ(ReceiveProcessesIn(tools_), 0);
}

}  // namespace
}  // namespace ventrel
