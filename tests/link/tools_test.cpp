// What the companion tools' lookup promises on every system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "link/tools.h"
#include "tests/link/support.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;

TEST(Tools, RunningProgramFolderIsTheTestProgramsOwn) {
  const fs::path folder = RunningProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::equivalent(folder, fs::path(linktest::OwnDirectory()))) << folder;
}

// The tools' folder's own reaper keeps the launch by its bare name, which the working directory
// resolves, on every system.
TEST(Tools, ToolsFolderReaperIsLaunchedByItsBareName) {
  const fs::path root =
      fs::temp_directory_path() / ("ventrel-tools-" + std::to_string(std::random_device{}()));
  fs::remove_all(root);
  fs::create_directories(root / "tools");
  std::ofstream(root / "tools" / "reaper.exe") << "x";
  EXPECT_EQ(FindReaper(root / "tools", root), root / "tools" / "reaper.exe");
  EXPECT_EQ(ReaperLaunch(root / "tools", root).file, kReaperFile);
  EXPECT_EQ(ReaperLaunch(root / "tools", root).show, ShowCommand::ShowNormal);
  fs::remove_all(root);
}

}  // namespace
}  // namespace ventrel
