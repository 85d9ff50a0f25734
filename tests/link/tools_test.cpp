// What the companion tools' lookup promises on every system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/path_text.h"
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

// The start check's text stays the first line; the folders follow whole, absolute, in the order
// they were searched, with what to do.
TEST(Tools, MissingFileReportNamesTheFoldersSearched) {
  const fs::path tools = fs::temp_directory_path() / "as ferramentas \"dele's\"";
  const fs::path installed = fs::temp_directory_path() / "libexec" / "ventrel";
  const std::string here = PathText(fs::current_path());
  struct Case {
    const char* name;
    std::string file;
    std::vector<fs::path> folders;
    std::string expected;
  };
  const Case cases[] = {
      {"one folder",
       "send.exe",
       {tools},
       "Erro: Arquivo send.exe não foi encontrado!\nProcurado em: " + PathText(tools) +
           "\nCopie para essa pasta as ferramentas do fabricante da placa."},
      {"two folders",
       "reaper.exe",
       {tools, installed},
       "Erro: Arquivo reaper.exe não foi encontrado!\nProcurado em: " + PathText(tools) + "; " +
           PathText(installed) + "\nCopie para a primeira as ferramentas do fabricante da placa."},
      {"the working directory",
       "python27.dll",
       {"."},
       "Erro: Arquivo python27.dll não foi encontrado!\nProcurado em: " + here +
           "\nCopie para essa pasta as ferramentas do fabricante da placa."},
      {"a trailing separator",
       "receive.exe",
       {tools / ""},
       "Erro: Arquivo receive.exe não foi encontrado!\nProcurado em: " + PathText(tools) +
           "\nCopie para essa pasta as ferramentas do fabricante da placa."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string report = MissingFileReport(c.file, c.folders);
    EXPECT_EQ(report, c.expected);
    EXPECT_EQ(report.substr(0, report.find('\n')), MissingFileMessage(c.file));
  }
}

}  // namespace
}  // namespace ventrel
