// The run's policy over a scripted tool: what it keeps and counts, when it ends the tool, what it
// waits on, and how long it waits for a tool that will not go.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "link/run_policy.h"

namespace ventrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What a scripted tool does, and what the run did to it.
struct Script {
  std::vector<std::string> chunks;  // read one by one, then the pipe closes
  bool endless = false;             // every read gives "x" instead
  int endsAfterWaits = -1;          // -1: not by itself
  int goesAfterForcedWaits = 0;     // -1: not even when ended by force
  const Interruption* interruptOnStart = nullptr;

  int reads = 0;
  int waits = 0;
  int forcedEnds = 0;
  bool collectedAsForced = false;
  std::vector<bool> waitsWatchingTheInterruption;
  std::vector<bool> waitsAfterForce;
};

class ScriptedTool final : public process::Tool {
 public:
  explicit ScriptedTool(Script& script) : s_(script) {}

  bool Ended() override {
    if (s_.forcedEnds > 0)
      return s_.goesAfterForcedWaits >= 0 && forcedWaits_ >= s_.goesAfterForcedWaits;
    return s_.endsAfterWaits >= 0 && s_.waits >= s_.endsAfterWaits;
  }

  process::Read ReadOutput(std::span<char> into, std::size_t& got) override {
    ++s_.reads;
    got = 0;
    if (s_.endless) {
      into[0] = 'x';
      got = 1;
      return process::Read::Data;
    }
    if (next_ == s_.chunks.size()) return process::Read::Closed;
    const std::string& chunk = s_.chunks[next_++];
    got = std::min(chunk.size(), into.size());
    std::copy_n(chunk.begin(), got, into.begin());
    return process::Read::Data;
  }

  void CloseOutput() override {}

  // A short pause, so a run that waits out a bound does not spin.
  void Wait(std::optional<Clock::time_point>, bool, const Interruption* interruption) override {
    std::this_thread::sleep_for(1ms);
    ++s_.waits;
    if (s_.forcedEnds > 0) ++forcedWaits_;
    s_.waitsWatchingTheInterruption.push_back(interruption != nullptr);
    s_.waitsAfterForce.push_back(s_.forcedEnds > 0);
  }

  void EndByForce() override { ++s_.forcedEnds; }
  void EndLeftovers() override {}

  process::End CollectEnd(bool forced) override {
    s_.collectedAsForced = forced;
    return {7, 0, ""};
  }

 private:
  Script& s_;
  std::size_t next_ = 0;
  int forcedWaits_ = 0;
};

RunResult RunScripted(Script& script, std::optional<std::chrono::milliseconds> limit = std::nullopt,
                      const Interruption* interruption = nullptr) {
  return RunTool(
      [&script]() -> std::unique_ptr<process::Tool> {
        if (script.interruptOnStart != nullptr) script.interruptOnStart->Request();
        return std::make_unique<ScriptedTool>(script);
      },
      limit, interruption);
}

TEST(RunPolicy, ToolThatCannotStartGivesTheSystemsReason) {
  const RunResult r = RunTool(
      []() -> std::unique_ptr<process::Tool> { throw process::NotStarted("Permission denied"); },
      std::nullopt, nullptr);
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.startFailure, "Permission denied");
  EXPECT_FALSE(r.interrupted);
  EXPECT_FALSE(r.timedOut);
}

TEST(RunPolicy, InterruptionBeforeTheRunStartsNothing) {
  Interruption interruption;
  interruption.Request();
  int starts = 0;
  const RunResult r = RunTool(
      [&starts]() -> std::unique_ptr<process::Tool> {
        ++starts;
        return nullptr;
      },
      std::nullopt, &interruption);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(r.interrupted);
  EXPECT_FALSE(r.started);
}

TEST(RunPolicy, StartIsKeptAndAllIsCounted) {
  Script script;
  script.chunks = {std::string(40000, 'a'), std::string(40000, 'b'), std::string(40000, 'c')};
  script.endsAfterWaits = 1;
  const RunResult r = RunScripted(script);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 7u);
  EXPECT_EQ(r.printedBytes, 120000u);
  ASSERT_EQ(r.output.size(), kKeptOutputBytes);
  EXPECT_EQ(r.output, std::string(40000, 'a') + std::string(kKeptOutputBytes - 40000, 'b'));
  EXPECT_EQ(script.forcedEnds, 0);
  EXPECT_FALSE(script.collectedAsForced);
}

// Every read finds output; the limit holds all the same and the tool is ended once.
TEST(RunPolicy, ToolThatNeverStopsWritingIsEndedAtTheLimit) {
  Script script;
  script.endless = true;
  const auto start = Clock::now();
  const RunResult r = RunScripted(script, 50ms);
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.interrupted);
  EXPECT_EQ(script.forcedEnds, 1);
  EXPECT_TRUE(script.collectedAsForced);
  EXPECT_EQ(r.printedBytes, r.output.size());
  EXPECT_GT(r.printedBytes, 0u);
}

// A grandchild that keeps the pipe full after the tool's end does not hold the run.
TEST(RunPolicy, DrainAfterTheEndIsBounded) {
  Script script;
  script.endless = true;
  script.endsAfterWaits = 0;
  const RunResult r = RunScripted(script);
  EXPECT_FALSE(r.timedOut);
  EXPECT_GT(script.reads, 0);
  EXPECT_LT(script.reads, 1000);
  EXPECT_EQ(r.printedBytes, static_cast<std::uint64_t>(script.reads));
}

// Interrupted and past its limit in the same pass: the interruption is what ended it. Once the
// tool has been ended, the waits no longer watch the interruption, which stays requested.
TEST(RunPolicy, InterruptionEndsTheToolAndIsNoLongerWatched) {
  Interruption interruption;
  Script script;
  script.interruptOnStart = &interruption;
  script.goesAfterForcedWaits = 3;
  const RunResult r = RunScripted(script, 0ms, &interruption);
  EXPECT_TRUE(r.interrupted);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(script.forcedEnds, 1);
  EXPECT_TRUE(script.collectedAsForced);
  ASSERT_EQ(script.waits, 3);
  for (std::size_t i = 0; i < script.waitsAfterForce.size(); ++i) {
    EXPECT_TRUE(script.waitsAfterForce[i]) << "wait " << i;
    EXPECT_FALSE(script.waitsWatchingTheInterruption[i]) << "wait " << i;
  }
}

// Before the end by force, the waits watch the interruption.
TEST(RunPolicy, WaitsWatchTheInterruptionWhileTheToolRuns) {
  Interruption interruption;
  Script script;
  script.chunks = {"x"};
  script.endsAfterWaits = 2;
  const RunResult r = RunScripted(script, std::nullopt, &interruption);
  EXPECT_FALSE(r.interrupted);
  EXPECT_EQ(r.output, "x");
  ASSERT_EQ(script.waits, 2);
  EXPECT_TRUE(script.waitsWatchingTheInterruption[0]);
  EXPECT_TRUE(script.waitsWatchingTheInterruption[1]);
}

// A tool that does not go when ended by force is left after a bounded wait.
TEST(RunPolicy, ToolThatWillNotGoIsLeftAfterABoundedWait) {
  Script script;
  script.goesAfterForcedWaits = -1;
  const auto start = Clock::now();
  const RunResult r = RunScripted(script, 10ms);
  const auto took = Clock::now() - start;
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(script.forcedEnds, 1);
  EXPECT_GE(took, process::kForcedEndWait);
  EXPECT_LT(took, 20s);
}

}  // namespace
}  // namespace ventrel
