// The kill command against real processes: every receive.exe ends, a name that only matches the
// unescaped pattern does not.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "link/runner.h"
#include "link/tools.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Looks every 20 ms for up to 20 s. The last check after the loop still finds a file that appeared
// during the final sleep.
bool WaitForFile(const fs::path& path) {
  const auto until = Clock::now() + 20s;
  while (Clock::now() < until) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(20ms);
  }
  return fs::exists(path);
}

// pgrep prints the number of each matching process and nothing when there is none, so empty output
// counts as not running. With -x the whole name has to match.
bool Running(const std::string& name) {
  return !RunAndCapture({"pgrep", {"-x", name}, ProgramSearch::SystemPath}).output.empty();
}

TEST(PosixToolCalls, KillCommandEndsReceiveButNotANameThatOnlyMatchesAnUnescapedDot) {
  const fs::path marks = fs::temp_directory_path() / ("ventrel-kill-" + std::to_string(::getpid()));
  fs::remove_all(marks);
  fs::create_directories(marks);
  // Copies of the test helper beside this program, each sleeping once it has left its mark.
  RunResult receive, lookalike;
  // RunAndCapture returns only when its tool is over, so each tool gets a thread of its own. The
  // results are written there and may be read only after the join.
  std::thread receiveRun([&] {
    receive = RunAndCapture(
        {"receive.exe", {"--touch=" + (marks / "receive").string(), "--sleep=60000"}}, 30s);
  });
  std::thread lookalikeRun([&] {
    lookalike = RunAndCapture(
        {"receiveXexe", {"--touch=" + (marks / "lookalike").string(), "--sleep=60000"}}, 30s);
  });
  const bool bothRunning = WaitForFile(marks / "receive") && WaitForFile(marks / "lookalike");

  const RunResult kill = RunAndCapture(KillReceiveCommand());
  receiveRun.join();
  // Asked before the pkill below, which ends the lookalike in any case.
  const bool lookalikeSurvived = Running("receiveXexe");
  // Without this the join below would last until the 30 s limit and timedOut would be set.
  RunAndCapture({"pkill", {"-KILL", "-x", "receiveXexe"}, ProgramSearch::SystemPath});
  lookalikeRun.join();
  fs::remove_all(marks);

  // The checks wait until both threads are joined: a failed ASSERT returns from the test, and
  // destroying a joinable std::thread ends the program.
  ASSERT_TRUE(bothRunning);
  EXPECT_TRUE(kill.started) << kill.startFailure;
  EXPECT_TRUE(receive.started) << receive.startFailure;
  EXPECT_FALSE(receive.timedOut) << "the kill command did not end receive.exe";
  EXPECT_TRUE(lookalikeSurvived) << "the kill command ended receiveXexe too";
  EXPECT_FALSE(lookalike.timedOut);
}

}  // namespace
}  // namespace ventrel
