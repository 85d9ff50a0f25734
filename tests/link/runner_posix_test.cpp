/*
 * Runs real programs through the runner on POSIX and checks what they were given and how their end
 * is reported. Most cases start linkhelper.exe with actions that make it print, sleep or die, and
 * some use sh for what the shell shows more simply. Cases that need special files build them in a
 * temporary folder of their own and remove it at the end.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "link/runner.h"
#include "tests/link/scoped_posix.h"
#include "tests/link/support.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;

// The process number in the name keeps test programs running at the same time apart. Whatever an
// earlier process with the same number left is removed first.
fs::path FreshDirectory(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(PosixRunner, ToolHoldsOnlyItsStandardDescriptors) {
  // Opened the careless way, without O_CLOEXEC, as other code in the process might.
  const int stray = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(stray, 0);
  // A descriptor without O_CLOEXEC survives exec, so if the runner let it through, the list would
  // have a further number after 0,1,2.
  const RunResult r = RunAndCapture({"linkhelper.exe", {"--fds"}});
  ::close(stray);
  EXPECT_EQ(r.output, "0,1,2");
}

// Covers three ways a run can go: the tool ends by itself, is ended at the limit, or is launched
// detached and not waited for.
TEST(PosixRunner, NoChildIsLeftBehind) {
  RunAndCapture({"linkhelper.exe", {"--out=x"}});
  RunAndCapture({"linkhelper.exe", {"--sleep=60000"}}, std::chrono::milliseconds(100));
  ASSERT_TRUE(LaunchDetached({"\"linkhelper.exe\"", "--sleep=100", ShowCommand::Hide}));
  // Every process the runner started has been reaped, or was handed to another parent.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  // ECHILD means that this process has no children at all. A child still running would make
  // waitpid return 0, and one not yet reaped would make it return its number.
  EXPECT_EQ(errno, ECHILD);
}

TEST(PosixRunner, BareNameIsFoundOnThePath) {
  // The second printf goes to stderr, so the expected text also shows that both streams arrive in
  // one output, in the order written.
  const RunResult r = RunAndCapture({"sh", {"-c", "printf 'from sh'; printf ' err' >&2"}});
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_EQ(r.output, "from sh err");
}

// A copy of the helper without any execute bit: even root may not run it.
TEST(PosixRunner, ProgramWithoutPermissionIsNotStartedAndSaysWhy) {
  const fs::path dir = FreshDirectory("ventrel-noexec");
  const fs::path copy = dir / "vlk-no-permission.exe";
  fs::copy_file(fs::path(linktest::OwnDirectory()) / "linkhelper.exe", copy);
  // copy_file takes over the execute bits of the original, so they are removed here by replacing
  // the whole mode.
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  const RunResult r = RunAndCapture({copy.string(), {"--out=ran"}});
  EXPECT_FALSE(r.started) << r.startFailure;
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.startFailure, std::generic_category().message(EACCES));
  fs::remove_all(dir);
}

TEST(PosixRunner, TextFileIsNoProgram) {
  const fs::path dir = FreshDirectory("ventrel-text");
  const fs::path text = dir / "vlk-text.exe";
  std::ofstream(text) << "just text\n";
  // With the execute bit set, permission is no obstacle and only the content can make the start
  // fail, with ENOEXEC instead of EACCES.
  fs::permissions(text, fs::perms::owner_all);
  EXPECT_EQ(RunAndCapture({text.string(), {}}).startFailure,
            std::generic_category().message(ENOEXEC));
  fs::remove_all(dir);
}

// As before, a file that cannot run does not hide a program of the same name found later.
TEST(PosixRunner, FileThatCannotRunDoesNotHideAProgramFurtherOn) {
  const fs::path dir = FreshDirectory("ventrel-hidden");
  fs::create_directories(dir / "work");
  fs::create_directories(dir / "bin");
  // The same name stands for plain text in the working folder and for a real helper in the folder
  // on the path. Only the helper can print the expected output.
  std::ofstream(dir / "work" / "vlk-further.exe") << "just text\n";
  fs::copy_file(fs::path(linktest::OwnDirectory()) / "linkhelper.exe",
                dir / "bin" / "vlk-further.exe");
  RunResult r;
  {
    linktest::ScopedPath path((dir / "bin").string());
    linktest::ScopedWorkingDirectory work((dir / "work").string());
    r = RunAndCapture({"vlk-further.exe", {"--out=the program"}});
  }
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_EQ(r.output, "the program");
  fs::remove_all(dir);
}

// One way for a tool to end and the report expected for it. A tool that ended by a signal has exit
// code 0 here, and one that exited has signal 0.
struct EndCase {
  const char* name;
  ToolRequest request;
  std::optional<std::chrono::milliseconds> limit;
  std::uint32_t exitCode;
  int signal;
  std::string abnormalEnd;  // empty for an end the tool chose or the runner caused
};

TEST(PosixRunner, HowTheToolEndedIsReported) {
  const EndCase cases[] = {
      {"exit 0", {"linkhelper.exe", {"--out=x"}}, std::nullopt, 0, 0, ""},
      {"exit 7", {"linkhelper.exe", {"--out=x", "--exit=7"}}, std::nullopt, 7, 0, ""},
      {"crash",
       {"linkhelper.exe", {"--out=x", "--crash"}},
       std::nullopt,
       0,
       SIGSEGV,
       ::strsignal(SIGSEGV)},
      {"signal from elsewhere",
       {"sh", {"-c", "printf x; kill -TERM $$"}},
       std::nullopt,
       0,
       SIGTERM,
       ::strsignal(SIGTERM)},
      {"ended at the limit",
       {"linkhelper.exe", {"--out=x", "--sleep=60000"}},
       std::chrono::milliseconds(200),
       0,
       SIGKILL,
       ""},
  };
  // Each tool prints x before it ends, so output written before a crash or a forced end has to be
  // kept. Only the last case sets a limit, 200 ms against a sleep of 60 s, so timedOut is expected
  // exactly where a limit is given.
  for (const EndCase& c : cases) {
    const RunResult r = RunAndCapture(c.request, c.limit);
    ASSERT_TRUE(r.started) << c.name << ": " << r.startFailure;
    EXPECT_EQ(r.output, "x") << c.name;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.signal, c.signal) << c.name;
    EXPECT_EQ(r.abnormalEnd, c.abnormalEnd) << c.name;
    EXPECT_EQ(r.timedOut, c.limit.has_value()) << c.name;
  }
}

// cat returns at once only if its input is at the end. If it waited for input instead, the 60 s
// limit would end the run and timedOut would show it.
TEST(PosixRunner, ToolStartsWithStandardInputAtItsEnd) {
  const RunResult r = RunAndCapture({"sh", {"-c", "cat; echo done"}}, std::chrono::seconds(60));
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.output, "done\n");
}

}  // namespace
}  // namespace ventrel
