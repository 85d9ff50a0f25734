// Two ventrel-cli started together in different set-ups, as a desktop, a cron job and another
// user's session start them: one board lock for the machine, so the second waits, says so, and
// the board ends with the values of the operation that came last. Each environment differs in
// what the lock once depended on (XDG_RUNTIME_DIR, TMPDIR, HOME, the user).
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "codec/frames.h"
#include "tests/cli/finished_cli_posix.h"
#include "tools/virtual-board/board_state.h"

namespace {

namespace fs = std::filesystem;
namespace vb = ventrel::virtualboard;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ventrel::cli::testing::Finished;
using ventrel::cli::testing::Slurp;
using ventrel::cli::testing::WaitForCli;

// Start runs a row's command as this user and CanPlayAnotherUser probes with the same name, so a
// row is skipped or run on evidence about the very user it needs.
constexpr const char* kOtherUser = "nobody";
// Compared as the opening bytes of the second command's standard error, so it has to come before
// any step line; the accents are UTF-8 and the newline counts.
constexpr const char* kWaiting = "Aguardando outra operação com a placa terminar...\n";

// Who runs a command and what its environment holds beyond PATH and the board's state file.
struct SetUp {
  const char* who;  // "" for this test's own user, else kOtherUser
  std::map<std::string, std::string> variables;
};

class BoardLockAcrossSetUps : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    stage_ = fs::absolute(VENTREL_CLI_SCRATCH) / (std::string("lock.") + test->name());
    std::error_code ignored;
    fs::remove_all(stage_, ignored);
    fs::create_directories(stage_);
    // Another user's commands write the board's state here too.
    fs::permissions(stage_, fs::perms::all);
    board_ = stage_ / "board.txt";
  }

  // A tools folder of the virtual board's; a slow one's send.exe pauses a second first, so the
  // command started first still holds the board when the second starts.
  fs::path Tools(const std::string& name, bool slow) {
    const fs::path folder = stage_ / name;
    fs::create_directories(folder);
    for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE, VENTREL_REAPER_EXE})
      fs::copy_file(fs::absolute(tool), folder / fs::path(tool).filename());
    if (slow) {
      // A script takes the copied program's place. It ends in exec, so the real send.exe takes
      // over the shell's process and its exit code reaches the caller unchanged.
      fs::remove(folder / "send.exe");
      std::ofstream(folder / "send.exe") << "#!/bin/sh\nsleep 1\nexec '"
                                         << fs::absolute(VENTREL_SEND_EXE).string() << "' \"$@\"\n";
      // Comes to 0755: the other user must be able to run the script, and the owner alone may
      // change it.
      fs::permissions(folder / "send.exe",
                      fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    }
    return folder;
  }

  pid_t Start(const ::SetUp& setUp, std::vector<std::string> args, const fs::path& tools,
              const std::string& tag) {
    std::vector<std::string> command;
    // The "--" ends runuser's own options, so the "-i" further on is read by env.
    if (*setUp.who != '\0') command = {"/usr/sbin/runuser", "-u", setUp.who, "--"};
    // Nothing but what the row sets: a cron job's environment is that bare.
    command.insert(command.end(), {"/usr/bin/env", "-i", "PATH=/usr/bin:/bin",
                                   std::string(vb::kStatePathVariable) + "=" + board_.string()});
    for (const auto& [name, value] : setUp.variables) {
      // Each value is taken as a folder and opened to everyone, because a row may belong to the
      // other user. A variable that holds no path does not fit in a row.
      fs::create_directories(value);
      fs::permissions(value, fs::perms::all);
      command.push_back(name + "=" + value);
    }
    command.push_back(fs::absolute(VENTREL_CLI_EXE).string());
    command.insert(command.end(), args.begin(), args.end());
    command.insert(command.end(), {"--tools", tools.string()});
    std::vector<char*> argv;
    // The pointers lead into command's strings, so command must not grow or change from here until
    // the spawn.
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string out = (stage_ / (tag + ".out")).string();
    const std::string err = (stage_ / (tag + ".err")).string();
    // The files are opened before runuser changes user, so mode 0600 does not keep the other
    // user's command from writing to them. Truncation removes an earlier row's text, which
    // SaysWithin would otherwise take for this row's step.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* noEnvironment[] = {nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), noEnvironment);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << argv[0];
    return pid;
  }

  // Polls because the command is still running. The text is looked for before the clock, so one
  // that is already there counts even when the bound has passed.
  bool SaysWithin(const std::string& tag, const std::string& text, std::chrono::seconds bound) {
    const auto until = Clock::now() + bound;
    while (Slurp(stage_ / (tag + ".err")).find(text) == std::string::npos) {
      if (Clock::now() >= until) return false;
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }

  Finished Wait(pid_t pid, const std::string& tag, std::chrono::seconds bound) {
    return WaitForCli(pid, stage_, tag, bound);
  }

  // The callsign and the tail the board holds.
  std::pair<std::string, int> Board() {
    const ventrel::BoardReply held = ventrel::ParseBoardReply(vb::LoadState(board_).frame);
    return {held.settings.indicativo, held.settings.rabichoMs};
  }

  fs::path stage_, board_;
};

// Root, with runuser, in a build folder the other user may run programs from.
bool CanPlayAnotherUser(const fs::path& stage) {
  // Asks by running test as the other user: the mode bits of the two paths alone would not tell
  // whether the folders above them let that user through. Any failure on the way gives false,
  // which skips rows and fails nothing.
  if (::geteuid() != 0 || !fs::exists("/usr/sbin/runuser")) return false;
  const std::string cli = fs::absolute(VENTREL_CLI_EXE).string();
  const std::string folder = stage.string();
  const char* argv[] = {
      "/usr/sbin/runuser", "-u", kOtherUser, "--",           "/usr/bin/test", "-x",
      cli.c_str(),         "-a", "-w",       folder.c_str(), nullptr};
  char* noEnvironment[] = {nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), noEnvironment) != 0)
    return false;
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The set row shows what the lock protects. The board starts with ZZZ and 100; set reads that and
// will write ZZZ with 444. Were the other command's DDD and 900 to land in between, set would put
// ZZZ back. In turn, the board ends with DDD and 900, or DDD and 444 when set comes last.
TEST_F(BoardLockAcrossSetUps, TheSecondCommandWaitsAndTheLastOneWins) {
  struct Command {
    const char* name;
    std::vector<std::string> args;
    // Printed once the command has reached the board; the second command is started only after it
    // is seen.
    const char* firstStep;
  };
  const Command set{"set", {"set", "--tail", "444"}, "Lendo a placa..."};
  const Command write{
      "write", {"write", "--callsign", "DDD", "--tail", "900", "--verify"}, "Gravando na placa..."};
  const std::string runtime = (stage_ / "runtime").string();
  struct Case {
    const char* what;
    Command first;
    ::SetUp firstSetUp;
    Command second;
    ::SetUp secondSetUp;
    std::pair<std::string, int> board;
  };
  const Case cases[] = {
      {"a desktop's set (XDG_RUNTIME_DIR), then a cron job's write (none)",
       set,
       {"", {{"XDG_RUNTIME_DIR", runtime}, {"HOME", (stage_ / "home").string()}}},
       write,
       {"", {}},
       {"DDD", 900}},
      {"TMPDIR and HOME differ",
       set,
       {"", {{"TMPDIR", (stage_ / "tmp1").string()}, {"HOME", (stage_ / "home1").string()}}},
       write,
       {"", {{"TMPDIR", (stage_ / "tmp2").string()}, {"HOME", (stage_ / "home2").string()}}},
       {"DDD", 900}},
      {"another user's write beside the desktop's set",
       set,
       {"", {{"XDG_RUNTIME_DIR", runtime}}},
       write,
       {kOtherUser, {}},
       {"DDD", 900}},
      {"the desktop's set beside another user's write",
       write,
       {kOtherUser, {}},
       set,
       {"", {{"XDG_RUNTIME_DIR", runtime}}},
       {"DDD", 444}},
  };
  const fs::path slow = Tools("slow-tools", true);
  const fs::path quick = Tools("tools", false);
  const bool otherUser = CanPlayAnotherUser(stage_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if ((*c.firstSetUp.who != '\0' || *c.secondSetUp.who != '\0') && !otherUser) {
      std::cout << "[ SKIPPED  ] " << c.what << ": playing user " << kOtherUser
                << " needs root, runuser and a build folder that user may run programs from\n";
      continue;
    }
    // Three rows expect the same DDD and 900, so each row first puts other values on the board; a
    // result left by the row before cannot pass for its own.
    const Finished ready =
        Wait(Start({"", {}}, {"write", "--callsign", "ZZZ", "--tail", "100"}, quick, "ready"),
             "ready", 60s);
    // The rows' results rest on these values, so a failure ends the test. The mode change that
    // follows lets the other user write the state file, which this user has just made.
    ASSERT_TRUE(ready.Succeeded()) << ready.err;
    ::chmod(board_.c_str(), 0666);

    const pid_t first = Start(c.firstSetUp, c.first.args, slow, "first");
    ASSERT_TRUE(SaysWithin("first", c.first.firstStep, 60s))
        << "the first command never reached the board: " << Slurp(stage_ / "first.err");
    const pid_t second = Start(c.secondSetUp, c.second.args, quick, "second");
    const Finished secondEnd = Wait(second, "second", 120s);
    const Finished firstEnd = Wait(first, "first", 120s);
    EXPECT_TRUE(firstEnd.Succeeded()) << firstEnd.err;
    EXPECT_TRUE(secondEnd.Succeeded()) << secondEnd.err;
    EXPECT_EQ(secondEnd.err.rfind(kWaiting, 0), 0u)
        << "the second did not say first that it waits:\n"
        << secondEnd.err;
    EXPECT_EQ(Board(), c.board) << "one command wrote back what it read before the other's write";
  }
}

}  // namespace
