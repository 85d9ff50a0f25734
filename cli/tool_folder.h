#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/runner.h"

namespace ventrel::cli {

// Runs send.exe and receive.exe from the working directory, which InToolFolder makes the tools'
// folder, so tools beside this program cannot stand in for them; everything else goes to the
// runner unchanged. The tools are named relative to that folder: its own name, whatever it
// holds (quotes, spaces), never reaches a command line.
class ToolFolderRunner final : public ToolRunner {
 public:
  explicit ToolFolderRunner(ToolRunner& runner);
  RunResult Run(const ToolRequest& request,
                std::optional<std::chrono::milliseconds> limit = std::nullopt) override;
  bool Launch(const LaunchRequest& request) override;
  std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request) override;
  const Interruption* interruption() const override { return runner_.interruption(); }

 private:
  ToolRunner& runner_;
};

// Where a board command's tools are: the folder they run in, and the folders looked at to find
// it, in order, which the messages of a missing tool name.
struct ToolPlace {
  std::filesystem::path folder;
  std::vector<std::filesystem::path> searched;
  bool given = false;  // by --tools, which must then be a folder that can be entered
};

// The folder of --tools when given. Otherwise the working directory, as the window's; but for
// installed programs in `programFolder` whose working directory holds no send.exe, the per-user
// tools folder that the installed window works in.
ToolPlace FindToolPlace(const std::optional<std::filesystem::path>& given,
                        const std::filesystem::path& programFolder);

// The missing-tool message on one line: the window's text, the folders searched for `name` and
// what to do, --tools among it.
std::string MissingToolMessage(const ToolPlace& place, const std::string& name,
                               const std::filesystem::path& programFolder);

// Throws Failure(kUsage) when `folder` is no folder that can be entered.
void RequireToolFolder(const std::filesystem::path& folder);

// Makes the tools' folder the working directory while it lives, as the window's is: the tools
// and the reaper start there. Throws Failure(kUsage) when the folder cannot be entered.
class InToolFolder {
 public:
  explicit InToolFolder(const std::filesystem::path& folder);
  InToolFolder(const InToolFolder&) = delete;
  InToolFolder& operator=(const InToolFolder&) = delete;
  ~InToolFolder();

 private:
  std::filesystem::path previous_;
};

}  // namespace ventrel::cli
