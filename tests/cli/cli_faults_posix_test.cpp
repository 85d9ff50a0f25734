// ventrel-cli against tools that hang, and against a second ventrel-cli beside it: a stuck tool
// is ended at its limit with all it started, a signal ends the tools and the reaper before the
// program, and two commands never talk to the board at once.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/finished_cli_posix.h"
#include "tools/virtual-board/board_state.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace vb = ventrel::virtualboard;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ventrel::cli::testing::Finished;
using ventrel::cli::testing::Slurp;
using ventrel::cli::testing::WaitForCli;

// A tool that hangs as a stuck USB driver makes it hang, with a child of its own; both leave
// their numbers in files named after the tool.
constexpr const char* kStuckTool =
    "#!/bin/sh\n"
    "sleep 600 &\n"
    "echo $! > \"$VENTREL_STUCK_PIDS/$(basename \"$0\").child\"\n"
    "echo $$ > \"$VENTREL_STUCK_PIDS/$(basename \"$0\").pid\"\n"
    "wait\n";

long PidIn(const fs::path& path, std::chrono::seconds bound) {
  const auto until = Clock::now() + bound;
  while (Clock::now() < until) {
    long pid = 0;
    if (std::ifstream(path) >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

// Gone, or a zombie waiting for whoever adopted it.
bool Gone(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

bool GoneWithin(long pid, std::chrono::seconds bound) {
  const auto until = Clock::now() + bound;
  while (!Gone(pid)) {
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Processes running the program at `path`.
std::vector<long> Running(const fs::path& path) {
  std::vector<long> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ignored;
    if (fs::read_symlink(entry.path() / "exe", ignored) == path && !Gone(std::stol(name)))
      found.push_back(std::stol(name));
  }
  return found;
}

class CliFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    stage_ = fs::absolute(VENTREL_CLI_SCRATCH) / (std::string("faults.") + test->name());
    std::error_code ignored;
    fs::remove_all(stage_, ignored);
    tools_ = stage_ / "tools";
    for (const fs::path& folder : {tools_, stage_ / "pids", stage_ / "runtime"})
      fs::create_directories(folder);
    for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE, VENTREL_REAPER_EXE})
      fs::copy_file(fs::absolute(tool), tools_ / fs::path(tool).filename());
    ::setenv(vb::kStatePathVariable, (stage_ / "board.txt").c_str(), 1);
    ::setenv("VENTREL_STUCK_PIDS", (stage_ / "pids").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (stage_ / "runtime").c_str(), 1);
  }

  void MakeStuck(const std::string& tool) {
    fs::remove(tools_ / tool);
    std::ofstream(tools_ / tool) << kStuckTool;
    fs::permissions(tools_ / tool, fs::perms::owner_all);
  }

  pid_t Start(std::vector<std::string> args, const std::string& tag) {
    args.insert(args.begin(), VENTREL_CLI_EXE);
    args.push_back("--tools");
    args.push_back(tools_.string());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string out = (stage_ / (tag + ".out")).string();
    const std::string err = (stage_ / (tag + ".err")).string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, VENTREL_CLI_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    return pid;
  }

  Finished Wait(pid_t pid, const std::string& tag, std::chrono::seconds bound) {
    return WaitForCli(pid, stage_, tag, bound);
  }

  fs::path stage_, tools_;
};

// The limit ends send.exe and what it started; the message names the tool and the limit.
TEST_F(CliFaults, StuckSendIsEndedAtItsLimitWithAllItStarted) {
  MakeStuck("send.exe");
  const auto start = Clock::now();
  const Finished write = Wait(Start({"write", "--tail", "900"}, "write"), "write", 60s);
  const auto took = Clock::now() - start;
  ASSERT_TRUE(write.ended) << "ventrel-cli still ran 60 s after its start";
  ASSERT_TRUE(WIFEXITED(write.status));
  EXPECT_EQ(WEXITSTATUS(write.status), 1) << write.err;
  EXPECT_GE(took, 15s);
  EXPECT_NE(write.err.find("send.exe não terminou em 15 segundos e foi encerrado."),
            std::string::npos)
      << write.err;
  EXPECT_NE(write.err.find("pode ou não ter recebido"), std::string::npos) << write.err;
  for (const char* file : {"send.exe.pid", "send.exe.child"}) {
    const long pid = PidIn(stage_ / "pids" / file, 1s);
    ASSERT_NE(pid, 0) << file;
    EXPECT_TRUE(GoneWithin(pid, 10s)) << file << " outlived ventrel-cli";
  }
}

// A signal during a board operation ends the tool, what it started and the reaper, and then
// the program, by that signal; what it said shows how far it got.
TEST_F(CliFaults, SignalEndsTheToolsAndTheReaperFirst) {
  struct Case {
    const char* name;
    const char* stuck;
    int signal;
  };
  const Case cases[] = {
      {"SIGINT while send.exe hangs", "send.exe", SIGINT},
      {"SIGTERM while receive.exe hangs", "receive.exe", SIGTERM},
      {"SIGHUP while receive.exe hangs", "receive.exe", SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MakeStuck(c.stuck);
    const pid_t cli = Start({"read"}, "read");
    const long tool = PidIn(stage_ / "pids" / (std::string(c.stuck) + ".pid"), 30s);
    const long child = PidIn(stage_ / "pids" / (std::string(c.stuck) + ".child"), 30s);
    ASSERT_NE(tool, 0);
    ASSERT_NE(child, 0);
    ::kill(cli, c.signal);
    const Finished read = Wait(cli, "read", 30s);
    ASSERT_TRUE(read.ended) << "ventrel-cli did not end within 30 s of the signal";
    EXPECT_TRUE(WIFSIGNALED(read.status) && WTERMSIG(read.status) == c.signal) << read.err;
    EXPECT_TRUE(Gone(tool)) << "the stuck tool outlived ventrel-cli";
    EXPECT_TRUE(GoneWithin(child, 10s)) << "what the tool started outlived ventrel-cli";
    EXPECT_TRUE(Running(tools_ / "reaper.exe").empty()) << "the reaper outlived ventrel-cli";
    EXPECT_NE(read.err.find("Lendo a placa..."), std::string::npos) << read.err;
    EXPECT_NE(read.err.find("Interrompido."), std::string::npos) << read.err;
  }
}

// Ctrl-C while only waiting for another operation's lock: nothing was sent, and the message
// says so instead of the board perhaps having received something.
TEST_F(CliFaults, InterruptWhileWaitingForTheLockSaysNothingWasSent) {
  MakeStuck("send.exe");
  const pid_t holder = Start({"write", "--tail", "900"}, "holder");
  ASSERT_NE(PidIn(stage_ / "pids" / "send.exe.pid", 30s), 0) << "the first write never ran";
  const pid_t waiting = Start({"write", "--tail", "1000"}, "waiting");
  const auto until = Clock::now() + 30s;
  while (Slurp(stage_ / "waiting.err").find("Aguardando") == std::string::npos &&
         Clock::now() < until)
    std::this_thread::sleep_for(10ms);
  ASSERT_NE(Slurp(stage_ / "waiting.err").find("Aguardando"), std::string::npos)
      << "the second write did not say that it waits";
  ::kill(waiting, SIGINT);
  const Finished second = Wait(waiting, "waiting", 30s);
  ::kill(holder, SIGTERM);
  const Finished first = Wait(holder, "holder", 30s);
  ASSERT_TRUE(second.ended) << "the waiting write did not end within 30 s of the signal";
  ASSERT_TRUE(first.ended);
  EXPECT_TRUE(WIFSIGNALED(second.status) && WTERMSIG(second.status) == SIGINT) << second.err;
  EXPECT_EQ(second.err,
            "Aguardando outra operação com a placa terminar...\n"
            "ventrel-cli: Interrompido enquanto aguardava outra operação com a placa; nada foi "
            "enviado a ela.\n");
}

// Each set reads the board, changes its value and writes; one at a time, neither loses the
// other's change.
TEST_F(CliFaults, TwoSetsAtOnceBothLand) {
  for (int trial = 0; trial < 3; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    fs::remove(stage_ / "board.txt");
    const pid_t tail = Start({"set", "--tail", "900"}, "tail");
    const pid_t interval = Start({"set", "--interval", "7"}, "interval");
    const Finished first = Wait(tail, "tail", 120s);
    const Finished second = Wait(interval, "interval", 120s);
    ASSERT_TRUE(first.ended && second.ended);
    EXPECT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << first.err;
    EXPECT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 0) << second.err;
    const std::string frame = vb::LoadState(stage_ / "board.txt").frame;
    ASSERT_EQ(frame.size(), 51u);
    EXPECT_EQ(frame.substr(38, 2), "07") << frame;
    EXPECT_EQ(frame.substr(47, 4), "0900") << frame;
  }
}

}  // namespace
