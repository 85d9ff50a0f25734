#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "link/runner.h"

namespace ventrel {
namespace {

TEST(PosixRunner, ToolHoldsOnlyItsStandardDescriptors) {
  // Opened the careless way, without O_CLOEXEC, as other code in the process might.
  const int stray = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(stray, 0);
  const RunResult r = RunAndCapture({"linkhelper.exe", {"--fds"}});
  ::close(stray);
  EXPECT_EQ(r.output, "0,1,2");
}

TEST(PosixRunner, NoChildIsLeftBehind) {
  RunAndCapture({"linkhelper.exe", {"--out=x"}});
  RunAndCapture({"linkhelper.exe", {"--sleep=60000"}}, std::chrono::milliseconds(100));
  ASSERT_TRUE(LaunchDetached({"\"linkhelper.exe\"", "--sleep=100", ShowCommand::Hide}));
  // Every process the runner started has been reaped, or was handed to another parent.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(PosixRunner, BareNameIsFoundOnThePath) {
  const RunResult r = RunAndCapture({"sh", {"-c", "printf 'from sh'; printf ' err' >&2"}});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.output, "from sh err");
}

TEST(PosixRunner, ToolStartsWithStandardInputAtItsEnd) {
  const RunResult r = RunAndCapture({"sh", {"-c", "cat; echo done"}}, std::chrono::seconds(60));
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.output, "done\n");
}

}  // namespace
}  // namespace ventrel
