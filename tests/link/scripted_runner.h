#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "link/runner.h"

namespace ventrel::testing {

// One call the board operations made, in the order made.
struct RunCall {
  ToolRequest request;
  std::optional<std::chrono::milliseconds> limit;
};
using RunnerCall = std::variant<RunCall, LaunchRequest>;

// Plays back scripted results and records every request it was given.
class ScriptedRunner final : public ToolRunner {
 public:
  // A result scripted without a count printed what it holds.
  void ScriptRun(RunResult result) {
    if (result.printedBytes == 0) result.printedBytes = result.output.size();
    runResults_.push_back(std::move(result));
  }
  void ScriptPrinted(std::string output) { ScriptRun(RunResult{true, false, std::move(output)}); }
  // Not found when the reason is empty; there but refused otherwise.
  void ScriptNotStarted(std::string reason = "") {
    ScriptRun(RunResult{false, false, "", std::move(reason)});
  }
  void ScriptLaunch(bool taken) { launchResults_.push_back(taken); }

  RunResult Run(const ToolRequest& request,
                std::optional<std::chrono::milliseconds> limit = std::nullopt) override {
    calls_.emplace_back(RunCall{request, limit});
    if (runResults_.empty()) throw std::logic_error("unscripted run of " + request.executable);
    RunResult result = std::move(runResults_.front());
    runResults_.pop_front();
    return result;
  }

  bool Launch(const LaunchRequest& request) override {
    calls_.emplace_back(request);
    if (launchResults_.empty()) throw std::logic_error("unscripted launch of " + request.file);
    const bool taken = launchResults_.front();
    launchResults_.pop_front();
    return taken;
  }

  // Launched as Launch is; the program notes, when its owner ends it, how many calls came before.
  std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request) override {
    if (!Launch(request)) return nullptr;
    return std::make_unique<Program>(*this);
  }

  const std::vector<RunnerCall>& calls() const { return calls_; }
  // For each owned program ended so far, the number of calls made before its end.
  const std::vector<std::size_t>& ownedEnds() const { return ownedEnds_; }
  bool AllConsumed() const { return runResults_.empty() && launchResults_.empty(); }

 private:
  class Program final : public OwnedProgram {
   public:
    explicit Program(ScriptedRunner& runner) : runner_(runner) {}
    ~Program() override { runner_.ownedEnds_.push_back(runner_.calls_.size()); }

   private:
    ScriptedRunner& runner_;
  };

  std::deque<RunResult> runResults_;
  std::deque<bool> launchResults_;
  std::vector<RunnerCall> calls_;
  std::vector<std::size_t> ownedEnds_;
};

}  // namespace ventrel::testing
