/*
 * Runs small helper programs through RunAndCapture, LaunchOwned and LaunchDetached and checks the
 * text, byte counts, end flags and elapsed time that come back. A helper works through the actions
 * in its arguments in order, so a test scripts a whole process life as a list of strings. Where a
 * test must know how far a helper has come, the helper leaves a file in a TempDir and the test
 * polls for it. Upper bounds on time lie below the sleep a helper would otherwise finish, so a run
 * that merely waited it out fails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/runner.h"
#include "tests/link/pattern.h"
#include "tests/link/support.h"

namespace ventrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* const kHelper = "linkhelper.exe";
// A limit the helper reaches its first write within, under Wine on a busy machine too, where a
// program's main can run hundreds of milliseconds after its start.
constexpr std::chrono::milliseconds kPastToolStart{2000};

RunResult RunHelper(std::vector<std::string> actions,
                    std::optional<std::chrono::milliseconds> limit = std::nullopt) {
  return RunAndCapture({kHelper, std::move(actions)}, limit);
}

// A fresh folder for files the helpers leave behind.
class TempDir {
 public:
  TempDir() {
    // The tick count in the name sets folders made at different times apart.
    const auto stamp = Clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() / ("ventrel-link-" + std::to_string(stamp));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error_code the removal does not throw, so a file some helper still holds open cannot
    // end the test program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Only builds the path and creates nothing. An empty name gives the folder itself with a
  // trailing separator.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Polls every 20 ms. True means the file exists, not that its content is complete, so it suits
// markers rather than data.
bool WaitForFile(const std::string& path, std::chrono::seconds patience) {
  const auto until = Clock::now() + patience;
  while (Clock::now() < until) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(20ms);
  }
  // One last look, for a file that appeared during the final sleep.
  return std::filesystem::exists(path);
}

TEST(RunAndCapture, ToolThatWritesNothingGivesEmptyText) {
  const RunResult r = RunHelper({"--sleep=0"});
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.output, "");
}

TEST(RunAndCapture, StandardErrorAloneIsCaptured) {
  EXPECT_EQ(RunHelper({"--err=only on stderr\n"}).output, "only on stderr\n");
}

TEST(RunAndCapture, BothStreamsArriveInWrittenOrder) {
  std::vector<std::string> actions;
  std::string expected;
  // Even numbers go to standard output and odd ones to standard error, so the expected text begins
  // "0o;1e;2o;3e;". Streams gathered separately and then joined would put all the even pieces
  // together and fail.
  for (int i = 0; i < 40; ++i) {
    const std::string text = std::to_string(i) + (i % 2 ? "e" : "o") + ";";
    actions.push_back((i % 2 ? "--err=" : "--out=") + text);
    expected += text;
  }
  EXPECT_EQ(RunHelper(actions).output, expected);
}

// The start is kept and the rest counted, so a tool that prints without end costs little memory.
TEST(RunAndCapture, OutputFarLargerThanWhatIsKeptIsCountedWhole) {
  const RunResult r = RunHelper({"--out=head", "--mib=16", "--out=tail"});
  ASSERT_TRUE(r.started) << r.startFailure;
  // 16 MiB is 16,777,216 bytes; with the four letters each of "head" and "tail" the count must be
  // 16,777,224.
  const std::size_t bulk = std::size_t{16} << 20;
  EXPECT_EQ(r.printedBytes, 4 + bulk + 4);
  ASSERT_EQ(r.output.size(), kKeptOutputBytes);
  EXPECT_EQ(r.output.substr(0, 4), "head");
  std::size_t wrong = 0;
  // The pattern starts after "head", so output[4] is compared with ByteAt(0). Mismatches are
  // summed to give one failure instead of one per byte.
  for (std::size_t i = 4; i < r.output.size(); ++i)
    wrong += r.output[i] != linkpattern::ByteAt(i - 4);
  EXPECT_EQ(wrong, 0u);
}

TEST(RunAndCapture, OutputWithinWhatIsKeptComesWhole) {
  const RunResult r = RunHelper({"--out=head", "--mib=0", "--bytes", "--out=tail"});
  EXPECT_EQ(r.printedBytes, r.output.size());
  // --mib=0 adds nothing and --bytes adds 256, which makes 264 bytes.
  EXPECT_EQ(r.output.size(), 4u + 256u + 4u);
}

TEST(RunAndCapture, OutputWrittenJustBeforeTheEndIsDrained) {
  // The last write and the exit fall close together, so a runner that skipped the final read would
  // lose the text only in some runs. Twenty tries with sleeps of 0 to 3 ms vary the moment.
  for (int i = 0; i < 20; ++i) {
    const RunResult r = RunHelper({"--sleep=" + std::to_string(i % 4), "--out=last words"});
    EXPECT_EQ(r.output, "last words") << "run " << i;
  }
}

TEST(RunAndCapture, ControlAndZeroBytesPassUnchanged) {
  const RunResult r = RunHelper({"--bytes", "--out=\r\n\r\n"});
  std::string expected;
  // Built byte by byte because the value 0 comes first, and a C string would end there. The set
  // also holds a lone CR and a lone LF, which a text-mode conversion would alter.
  for (int b = 0; b < 256; ++b) expected.push_back(static_cast<char>(b));
  expected += "\r\n\r\n";
  EXPECT_EQ(r.output, expected);
}

TEST(RunAndCapture, ExitCodeOneKeepsWhatWasWritten) {
  // The helper ends at --exit=1, so the action after it must leave no trace.
  const RunResult r = RunHelper({"--out=partial", "--err=!", "--exit=1", "--out=never"});
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_EQ(r.output, "partial!");
}

TEST(RunAndCapture, MissingToolIsNotStarted) {
  const RunResult r = RunAndCapture({"ventrel-no-such-tool.exe", {"a"}});
  EXPECT_FALSE(r.started) << r.startFailure;
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.startFailure, "") << "a missing tool has no reason beyond its absence";
  TempDir dir;
  // Here the folder exists and only the file is absent, and the tool is named by full path instead
  // of by bare name.
  const RunResult absent = RunAndCapture({dir.File("absent.exe"), {}});
  EXPECT_FALSE(absent.started) << absent.startFailure;
  EXPECT_EQ(absent.startFailure, "");
}

// The system's reason, as one line, for a file that is there but is no program: given by its
// path, and by its bare name from the working directory.
TEST(RunAndCapture, FileThatIsNotAProgramIsNotStartedAndSaysWhy) {
  TempDir dir;
  const std::string path = dir.File("vlk-not-a-program.exe");
  std::ofstream(path) << "just text\n";
  // Grants execute permission, so that on POSIX the refusal comes from the content and not from a
  // missing permission bit.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  const std::filesystem::path home = std::filesystem::current_path();
  // The working directory belongs to the whole process. It is put back before any check can leave
  // the test and before TempDir removes the folder.
  std::filesystem::current_path(dir.File(""));
  const RunResult byName = RunAndCapture({"vlk-not-a-program.exe", {}});
  std::filesystem::current_path(home);

  for (const RunResult& r : {RunAndCapture({path, {}}), byName}) {
    EXPECT_FALSE(r.started) << r.startFailure;
    EXPECT_EQ(r.output, "");
    EXPECT_NE(r.startFailure, "");
    EXPECT_EQ(r.startFailure.find_first_of("\r\n"), std::string::npos) << r.startFailure;
    // The Windows message for this error carries a %1 placeholder for the file name, which must
    // not reach the caller raw.
    EXPECT_EQ(r.startFailure.find("%1"), std::string::npos) << r.startFailure;
  }
}

TEST(RunAndCapture, ToolEndedByForceFromOutsideKeepsItsOutput) {
  TempDir dir;
  const std::string printed = dir.File("printed");
  // RunAndCapture blocks this thread, so the kill comes from another. The victim touches the file
  // after printing, which means its text is already written when the kill is sent. Its own image
  // name keeps the kill away from other helpers.
  std::thread killer([&] {
    if (WaitForFile(printed, 60s)) RunAndCapture(linktest::KillByImageName("vlk_victim.exe"));
  });
  const auto start = Clock::now();
  const RunResult r = RunAndCapture(
      {"vlk_victim.exe", {"--out=before the end", "--touch=" + printed, "--sleep=60000"}});
  // Joined before the checks, since the thread uses locals by reference and destroying a joinable
  // thread terminates the program.
  killer.join();
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.output, "before the end");
  EXPECT_LT(Clock::now() - start, 50s);
}

TEST(RunAndCapture, GrandchildHoldingThePipeDoesNotHoldTheRun) {
  const auto start = Clock::now();
  const RunResult r = RunHelper({"--out=parent", "--spawn=12000", "--out=!"});
  const auto took = Clock::now() - start;
  EXPECT_EQ(r.output, "parent!");
  // The grandchild sleeps 12 s with the pipe open; the run must not wait for it.
  EXPECT_LT(took, 9s);
}

TEST(RunAndCapture, TimeLimitEndsAToolThatRunsOn) {
  const auto start = Clock::now();
  const RunResult r = RunHelper({"--out=early", "--sleep=60000", "--out=late"}, kPastToolStart);
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.output, "early");
  EXPECT_LT(Clock::now() - start, 50s);
}

// A tool that never stops writing keeps the pipe busy on every pass; the limit holds all the
// same. A bound against hanging, not a measure of speed.
TEST(RunAndCapture, TimeLimitHoldsAgainstAToolThatNeverStopsWriting) {
  const auto start = Clock::now();
  const RunResult r = RunHelper({"--flood=20000"}, kPastToolStart);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_TRUE(r.timedOut);
  EXPECT_LT(took, kPastToolStart + 4700ms)
      << "a " << kPastToolStart.count() << " ms limit took " << took.count() << " ms";
  // An empty output would let the loop below pass without comparing anything.
  ASSERT_FALSE(r.output.empty());
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < r.output.size(); ++i) wrong += r.output[i] != linkpattern::ByteAt(i);
  EXPECT_EQ(wrong, 0u) << "of " << r.output.size() << " bytes kept";
}

TEST(RunAndCapture, ToolEndingWithinTheLimitIsNotTimedOut) {
  const RunResult r = RunHelper({"--out=quick"}, 60000ms);
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.output, "quick");
}

TEST(RunAndCapture, ManyRunsLeakNoDescriptorOrHandle) {
  RunHelper({"--out=warm"});  // first-use allocations of the system are not leaks
  // The failed start is warmed up as well, because the loop takes both paths.
  RunAndCapture({"ventrel-no-such-tool.exe", {}});
  const long before = linktest::OpenHandleCount();
  for (int i = 0; i < 200; ++i) {
    // Runs 9, 19 and so on up to 199 name the missing tool: 20 failed starts among 180 good ones.
    // One handle lost per failed start would show as 20 more at the end.
    const RunResult r = i % 10 == 9 ? RunAndCapture({"ventrel-no-such-tool.exe", {}})
                                    : RunHelper({"--out=x", "--err=y"});
    ASSERT_EQ(r.output, r.started ? "xy" : "") << "run " << i;
  }
  EXPECT_EQ(linktest::OpenHandleCount(), before);
}

// Ended at the limit, by an interruption or by its own end: what the tool started goes too.
TEST(RunAndCapture, WhatTheToolStartedEndsWithTheRun) {
  struct Case {
    const char* name;
    // Actions appended to the common ones; with none, the tool ends by itself.
    std::vector<std::string> after;
    std::optional<std::chrono::milliseconds> limit;
    bool interrupt;
  };
  const Case cases[] = {
      {"own end", {}, std::nullopt, false},
      {"limit", {"--sleep=60000"}, 5000ms, false},
      {"interruption", {"--sleep=60000"}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string pidFile = dir.File("grandchild");
    // The order matters: the tool waits for the grandchild's number before it writes its own. Once
    // "child" exists the grandchild is known to run, and the tool cannot end before there is
    // something to check.
    std::vector<std::string> actions{"--spawn-pid=" + pidFile, "--wait-file=" + pidFile,
                                     "--pid=" + dir.File("child")};
    actions.insert(actions.end(), c.after.begin(), c.after.end());
    Interruption interruption;
    // Requests the interruption only after the tool has reported itself; an earlier request could
    // end the run before the grandchild exists.
    std::thread interrupter([&] {
      if (c.interrupt && linktest::PidFromFile(dir.File("child"), 60s) != 0) interruption.Request();
    });
    const auto start = Clock::now();
    const RunResult r = RunAndCapture({kHelper, actions}, c.limit, &interruption);
    interrupter.join();
    EXPECT_TRUE(r.started) << c.name << ": " << r.startFailure;
    EXPECT_EQ(r.timedOut, c.limit.has_value()) << c.name;
    EXPECT_EQ(r.interrupted, c.interrupt) << c.name;
    EXPECT_LT(Clock::now() - start, 30s) << c.name;
    const long grandchild = linktest::PidFromFile(pidFile, 30s);
    // Without a real process number the check below would prove nothing.
    ASSERT_NE(grandchild, 0) << c.name << ": the tool started nothing";
    EXPECT_TRUE(linktest::ProcessEnds(grandchild, 10s))
        << c.name << ": what the tool started outlived the run";
  }
}

TEST(RunAndCapture, InterruptionRequestedBeforeTheRunEndsItAtOnce) {
  Interruption interruption;
  // The request comes before there is a run to interrupt, so the object has to remember it.
  interruption.Request();
  const auto start = Clock::now();
  const RunResult r = RunAndCapture({kHelper, {"--sleep=60000"}}, std::nullopt, &interruption);
  EXPECT_TRUE(r.interrupted);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.abnormalEnd, "") << "an end the caller asked for is no crash";
  EXPECT_LT(Clock::now() - start, 30s);
}

TEST(LaunchOwned, MissingFileIsRefused) {
  EXPECT_EQ(LaunchOwned({"\"ventrel-no-such-program.exe\"", "", ShowCommand::Hide}), nullptr);
}

// The owner's end of the program waits until the program, and what it started, have gone.
TEST(LaunchOwned, EndingTheProgramLeavesNothingRunning) {
  TempDir dir;
  const std::string self = dir.File("self");
  const std::string started = dir.File("started");
  std::unique_ptr<OwnedProgram> program = LaunchOwned(
      {"\"linkhelper.exe\"",
       "--spawn-pid=" + started + " --wait-file=" + started + " --pid=" + self + " --sleep=60000",
       ShowCommand::Hide});
  ASSERT_NE(program, nullptr);
  // Both numbers are awaited first, so both processes are up when the program is ended.
  const long pid = linktest::PidFromFile(self, 60s);
  const long child = linktest::PidFromFile(started, 60s);
  ASSERT_NE(pid, 0);
  ASSERT_NE(child, 0);
  const auto start = Clock::now();
  program.reset();
  EXPECT_LT(Clock::now() - start, 20s);
  // The bound of 0 demands that the program is gone when reset returns; its child is given up to
  // 10 s.
  EXPECT_TRUE(linktest::ProcessEnds(pid, 0ms)) << "the program still runs after its end";
  EXPECT_TRUE(linktest::ProcessEnds(child, 10s)) << "what it started still runs";
}

TEST(LaunchOwned, ProgramThatEndedByItselfIsNotWaitedFor) {
  TempDir dir;
  const std::string marker = dir.File("done");
  std::unique_ptr<OwnedProgram> program =
      LaunchOwned({"\"linkhelper.exe\"", "--touch=" + marker, ShowCommand::Hide});
  ASSERT_NE(program, nullptr);
  // Touching the marker is the helper's last action, so it is ending or has ended when the owner
  // lets go.
  ASSERT_TRUE(WaitForFile(marker, 60s));
  const auto start = Clock::now();
  program.reset();
  EXPECT_LT(Clock::now() - start, 5s);
}

TEST(LaunchDetached, MissingFileIsRefused) {
  EXPECT_FALSE(LaunchDetached({"\"ventrel-no-such-program.exe\"", "", ShowCommand::Hide}));
}

TEST(LaunchDetached, StartsTheProgramWithItsParameters) {
  TempDir dir;
  const std::string marker = dir.File("launched");
  ASSERT_TRUE(LaunchDetached({"\"linkhelper.exe\"", "--touch=" + marker, ShowCommand::Hide}));
  EXPECT_TRUE(WaitForFile(marker, 60s));
}

TEST(LaunchDetached, ReturnsWithoutWaitingForTheProgram) {
  TempDir dir;
  const std::string marker = dir.File("late");
  const auto start = Clock::now();
  ASSERT_TRUE(
      LaunchDetached({"\"linkhelper.exe\"", "--sleep=3000 --touch=" + marker, ShowCommand::Hide}));
  EXPECT_FALSE(std::filesystem::exists(marker));
  // The helper sleeps 3 s before it touches the marker, so a launch that waited for it could not
  // return within 2.5 s.
  EXPECT_LT(Clock::now() - start, 2500ms);
  // This wait also keeps the folder in place until the helper has written to it.
  EXPECT_TRUE(WaitForFile(marker, 60s));
}

}  // namespace
}  // namespace ventrel
