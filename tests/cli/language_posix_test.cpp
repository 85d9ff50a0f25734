// The system's reasons in the user's language: a Portuguese locale generated for the test in a
// folder of its own (LOCPATH), glibc's translations from the system.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system_language.h"
#include "tests/cli/run_cli.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;

// Checks that the system's error reasons follow the user's locale while numbers and the program's
// own words do not change. BuildLocale generates the Portuguese locales in a folder the tests
// share, and LOCPATH points glibc at it. The first two tests start ventrel-cli through Cli, which
// hands the child a chosen set of locale variables; the last two call FollowUserLanguage in the
// test process itself, so they also have to put that process's locale back to "C".
constexpr auto kLimit = std::chrono::seconds(120);

// The variables these tests set, put back as they were when a test ends.
class EnvironmentGuard {
 public:
  // Remembers each variable and then clears it, so a test starts with none of the six set,
  // whatever the machine uses. An unset variable is kept as nullopt, apart from one set to an
  // empty string, because the destructor must unset the first and set the second.
  EnvironmentGuard() {
    for (const char* name :
         {"LANG", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE", "LOCPATH"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  // A copy would restore the variables a second time, possibly over values set since.
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;
  ~EnvironmentGuard() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// `locale` (as "pt_BR.UTF-8") built with localedef under `folder`, once; a finished locale is
// moved into place whole, so tests running side by side never see half of one.
void BuildLocale(const fs::path& folder, const std::string& locale, const std::string& charmap) {
  const fs::path target = folder / locale;
  // The rename below puts the whole folder in place at once, so finding LC_MESSAGES here means the
  // locale is complete.
  if (fs::exists(target / "LC_MESSAGES")) return;
  fs::create_directories(folder);
  // The process id keeps the work folders of tests running at the same time apart. Building beside
  // the target lets the rename move the folder instead of copying it.
  const fs::path building = folder / (locale + ".building." + std::to_string(::getpid()));
  fs::remove_all(building);
  const fs::path capture = folder / ("capture." + std::to_string(::getpid()));
  fs::create_directories(capture);
  const testing::ProgramRun run = testing::RunProgram(
      VENTREL_LOCALEDEF, {"-i", "pt_BR", "-f", charmap, building.string()}, capture, kLimit);
  ASSERT_TRUE(run.started) << "localedef did not start (Debian: the locales package)";
  ASSERT_FALSE(run.timedOut) << "localedef still ran after " << kLimit.count() << " s";
  // Success is judged by the files localedef wrote; its exit code only appears in the message.
  ASSERT_TRUE(fs::exists(building / "LC_MESSAGES"))
      << "localedef -i pt_BR -f " << charmap << " failed (exit " << run.exitCode
      << "; Debian: the locales package):\n"
      << run.err;
  std::error_code error;
  // Renaming onto a folder that already has files fails. The error_code overload reports that
  // instead of throwing, so losing the race does not fail the test.
  fs::rename(building, target, error);
  // Another test got there first: its locale is as good.
  if (error) fs::remove_all(building);
  fs::remove_all(capture);
}

class Language : public ::testing::Test {
 protected:
  void SetUp() override {
    locales_ = fs::absolute(VENTREL_LANGUAGE_SCRATCH) / "locales";
    // An ASSERT inside BuildLocale returns from that function only; this wrapper makes SetUp stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(BuildLocale(locales_, "pt_BR.UTF-8", "UTF-8"));
    ASSERT_NO_FATAL_FAILURE(BuildLocale(locales_, "pt_BR", "ISO-8859-1"));
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    stage_ = fs::absolute(VENTREL_LANGUAGE_SCRATCH) / test->name();
    fs::remove_all(stage_);
    fs::create_directories(stage_ / "work");
    fs::create_directories(stage_ / "capture");
    home_ = fs::current_path();
    fs::current_path(stage_ / "work");
  }

  void TearDown() override {
    // home_ is still empty if SetUp stopped at a locale, and then the working directory was never
    // changed.
    if (!home_.empty()) fs::current_path(home_);
  }

  // Runs ventrel-cli with these locale variables and no others.
  testing::ProgramRun Cli(const std::vector<std::pair<std::string, std::string>>& variables,
                          const std::vector<std::string>& arguments) {
    // Clears the six variables for the length of this call; the child inherits what is set below,
    // and the old values return on exit. A name in `variables` outside those six would stay set
    // afterwards.
    const EnvironmentGuard guard;
    ::setenv("LOCPATH", locales_.c_str(), 1);
    for (const auto& [name, value] : variables) ::setenv(name.c_str(), value.c_str(), 1);
    testing::ProgramRun run =
        testing::RunProgram(fs::absolute(VENTREL_CLI_EXE), arguments, stage_ / "capture", kLimit);
    EXPECT_TRUE(run.started) << "ventrel-cli did not start";
    EXPECT_FALSE(run.timedOut) << "ventrel-cli still ran after " << kLimit.count() << " s";
    return run;
  }

  fs::path locales_, stage_, home_;
};

using Variables = std::vector<std::pair<std::string, std::string>>;

struct Setting {
  const char* name;
  Variables variables;
  bool portuguese;
};

// The reasons are the system's words alone, without the parentheses and full stop that the program
// puts around them.
struct Failing {
  std::vector<std::string> arguments;
  const char* english;
  const char* portuguese;
};

TEST_F(Language, SystemReasonsFollowTheLocaleAndAreUtf8) {
  // LC_ALL outranks LC_MESSAGES, which outranks LANG; the mixed entries hold that order in both
  // directions. The Latin-1 locale must still give UTF-8: its "É" is the single byte C9, while the
  // text expected below has two bytes.
  const std::vector<Setting> settings = {
      {"LANG Portuguese, UTF-8", {{"LANG", "pt_BR.UTF-8"}}, true},
      {"LANG Portuguese, Latin-1", {{"LANG", "pt_BR"}}, true},
      {"LC_ALL over LANG", {{"LANG", "C"}, {"LC_ALL", "pt_BR.UTF-8"}}, true},
      {"LANG C", {{"LANG", "C"}}, false},
      {"nothing set", {}, false},
      {"LC_MESSAGES over LANG", {{"LANG", "pt_BR.UTF-8"}, {"LC_MESSAGES", "C"}}, false},
  };
  // Errors that root gets too.
  const std::vector<Failing> failures = {
      {{"show", "nada.rpcfg"}, "No such file or directory", "Arquivo ou diretório inexistente"},
      {{"show", "."}, "Is a directory", "É um diretório"},
      {{"make", "-o", "nada/a.rpcfg"},
       "No such file or directory",
       "Arquivo ou diretório inexistente"},
  };
  for (const Setting& setting : settings) {
    for (const Failing& failing : failures) {
      SCOPED_TRACE(std::string(setting.name) + ": " + failing.arguments[1]);
      const testing::ProgramRun run = Cli(setting.variables, failing.arguments);
      EXPECT_EQ(run.exitCode, 3);
      const std::string reason = setting.portuguese ? failing.portuguese : failing.english;
      EXPECT_NE(run.err.find(" (" + reason + ").\n"), std::string::npos) << run.err;
      // The program's own words stay as they are, and nothing needed escaping.
      EXPECT_NE(run.err.find(": não foi possível "), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find('\\'), std::string::npos) << run.err;
    }
  }
}

TEST_F(Language, NumbersStayAsTheHelpDocumentsThem) {
  const Variables c = {{"LANG", "C"}};
  ASSERT_EQ(Cli(c, {"make", "--tail", "1000", "--tone", "1.200 Hz", "-o", "a.rpcfg"}).exitCode, 0);
  const testing::ProgramRun english = Cli(c, {"show", "a.rpcfg"});
  EXPECT_NE(english.out.find("Rabicho: 1000 milissegundos\n"), std::string::npos) << english.out;
  // The last set makes only numbers Portuguese, with messages left in C, so a change in the output
  // there could come from number formatting alone.
  for (const Variables& variables :
       {Variables{{"LANG", "pt_BR.UTF-8"}}, Variables{{"LC_ALL", "pt_BR"}},
        Variables{{"LANG", "C"}, {"LC_NUMERIC", "pt_BR.UTF-8"}}}) {
    SCOPED_TRACE(variables.back().first + "=" + variables.back().second);
    const testing::ProgramRun portuguese = Cli(variables, {"show", "a.rpcfg"});
    EXPECT_EQ(portuguese.exitCode, 0) << portuguese.err;
    EXPECT_EQ(portuguese.out, english.out);
    // Values are read as in C too: "1.200 Hz" is the list's text, not twelve hundred.
    EXPECT_EQ(
        Cli(variables, {"make", "--tail", "1000", "--tone", "1.200 Hz", "-o", "b.rpcfg"}).exitCode,
        0);
    std::ifstream a("a.rpcfg", std::ios::binary), b("b.rpcfg", std::ios::binary);
    // The same arguments must give the same bytes as the file made under LANG=C, so a
    // configuration does not depend on its author's locale.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
  }
}

// As in the window: Qt has set every category from the environment before.
TEST_F(Language, AfterAToolkitSetEveryCategory) {
  const EnvironmentGuard guard;
  ::setenv("LOCPATH", locales_.c_str(), 1);
  ::setenv("LANG", "pt_BR.UTF-8", 1);
  // Null would mean that some category's locale could not be loaded.
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
  char number[16];
  std::snprintf(number, sizeof number, "%.1f", 0.5);
  // Without a decimal comma at this point, the "0.5" expected after FollowUserLanguage would prove
  // nothing.
  ASSERT_STREQ(number, "0,5") << "the generated locale does not have a decimal comma";

  FollowUserLanguage();
  std::snprintf(number, sizeof number, "%.1f", 0.5);
  EXPECT_STREQ(number, "0.5");
  // Under a decimal comma, strtod would stop at the dot and return 0.
  EXPECT_EQ(std::strtod("0.5", nullptr), 0.5);
  EXPECT_STREQ(std::strerror(ENOENT), "Arquivo ou diretório inexistente");
  // The guard restores only the environment; the process's locale has to be reset separately, or
  // later tests in this process would inherit it.
  std::setlocale(LC_ALL, "C");
}

// As in ventrel-cli: nothing set before, so LC_CTYPE stays "C" and plain ASCII.
TEST_F(Language, WithEveryOtherCategoryLeftAsC) {
  const EnvironmentGuard guard;
  ::setenv("LOCPATH", locales_.c_str(), 1);
  ::setenv("LANG", "pt_BR.UTF-8", 1);
  std::setlocale(LC_ALL, "C");
  FollowUserLanguage();
  // A null locale only asks for the current setting and changes nothing.
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  // With LC_CTYPE at "C", glibc would by default convert its translations to ASCII and lose the
  // accents, so this also checks that FollowUserLanguage gets them out as UTF-8.
  EXPECT_STREQ(std::strerror(EISDIR), "É um diretório");
  EXPECT_STREQ(::strsignal(SIGSEGV), "Falha de segmentação");
  std::setlocale(LC_ALL, "C");
  // The reasons follow the locale in force at each call, so going back to "C" brings the English
  // text back.
  EXPECT_STREQ(std::strerror(EISDIR), "Is a directory");
}

}  // namespace
}  // namespace ventrel
