// An installed ventrel-cli (usr/bin, its reaper in usr/libexec/ventrel) started without --tools:
// the working directory's tools first, else the per-user folder the installed window works in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/path_text.h"
#include "tests/cli/cli_test.h"

namespace ventrel::cli_test {
namespace {

class CliInstalled : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    installed_ = stage_ / "usr" / "bin" / "ventrel-cli";
    fs::create_directories(installed_.parent_path());
    fs::create_directories(stage_ / "usr" / "libexec" / "ventrel");
    fs::copy_file(cli_, installed_);
    fs::copy_file(tools_ / "reaper.exe", stage_ / "usr" / "libexec" / "ventrel" / "reaper.exe");
    userTools_ = stage_ / "data" / "ventrel" / "ferramentas";
    ::setenv("XDG_DATA_HOME", (stage_ / "data").c_str(), 1);
  }

  void TearDown() override {
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        ::setenv(names[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(names[i]);
    }
    CliTest::TearDown();
  }

  // send.exe and receive.exe of the virtual board, as the maker's would be copied there.
  void PutTools(const fs::path& folder, bool receiveToo = true) {
    fs::create_directories(folder);
    fs::copy_file(tools_ / "send.exe", folder / "send.exe");
    if (receiveToo) fs::copy_file(tools_ / "receive.exe", folder / "receive.exe");
  }

  testing::ProgramRun Run(const fs::path& program, const Arguments& arguments) {
    testing::ProgramRun run = testing::RunProgram(program, arguments, capture_, kLimit);
    EXPECT_TRUE(run.started) << program;
    EXPECT_FALSE(run.timedOut) << program << " still ran after the limit";
    return run;
  }

  // The one line a missing tool gives: the folders searched, and where to copy the tools.
  static std::string Missing(const std::string& tool, const std::string& searched,
                             const std::string& where) {
    return "ventrel-cli: Erro: Arquivo " + tool + " não foi encontrado! Procurado em: " + searched +
           ". Copie para " + where +
           " as ferramentas do fabricante da placa, ou dê com --tools a pasta em que elas "
           "estão.\n";
  }

  std::vector<std::optional<std::string>> saved_;
  fs::path installed_, userTools_;
};

TEST_F(CliInstalled, ReadsWithTheUsersToolsWhenTheWorkingDirectoryHasNone) {
  PutTools(userTools_);
  const testing::ProgramRun run = Run(installed_, {"read", "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(FromJson(run.out).indicativo, "");
  // The reaper installed beside the program ended receive.exe: the read took seconds, not 30.
  EXPECT_EQ(run.err, kReading);
}

TEST_F(CliInstalled, HomeStandsInForAMissingXdgDataHome) {
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", (stage_ / "home").c_str(), 1);
  PutTools(stage_ / "home" / ".local" / "share" / "ventrel" / "ferramentas");
  ExpectDone(Run(installed_, {"write", "--callsign", "AB1"}), kWritten, kWriting);
  EXPECT_EQ(vb::LoadState(stateFile_).frame,
            BuildWriteFrame(Settings(false, "AB1", 10, 5, 2, 1, 180, false, 800)));
}

// Which folder is searched, and what a missing tool then says.
TEST_F(CliInstalled, WorkingDirectoryFirstThenTheUsersFolder) {
  const std::string work = PathText(work_);
  const std::string user = PathText(userTools_);
  struct Case {
    const char* name;
    bool installed;
    bool sendInWork;  // send.exe alone in the working directory
    bool userTools;
    std::string err;
  };
  const Case cases[] = {
      // send.exe in the working directory makes it the tools' folder, whatever the user's holds.
      {"working directory first", true, true, true, Missing("receive.exe", work, "essa pasta")},
      {"neither", true, false, false, Missing("send.exe", work + "; " + user, user)},
      // Run from the build, not installed: the working directory only, as the window's.
      {"not installed", false, false, true, Missing("send.exe", work, "essa pasta")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(stage_ / "data");
    fs::remove(work_ / "send.exe");  // the working directory itself stays: the runs start in it
    if (c.sendInWork) PutTools(work_, false);
    if (c.userTools) PutTools(userTools_);
    const testing::ProgramRun run = Run(c.installed ? installed_ : cli_, {"read"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(fs::exists(stateFile_) && vb::LoadState(stateFile_).armed)
        << "the board was asked";
  }
}

}  // namespace
}  // namespace ventrel::cli_test
