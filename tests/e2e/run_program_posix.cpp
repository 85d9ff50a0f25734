/*
 * Starts programs with posix_spawn and learns how they ended from waitpid. RunForExitCode waits
 * without a limit, while StuckOutputRun fills a pipe first, gives its write end to the program as
 * standard output and keeps the read end open but unread, so the program's first write there
 * blocks. The program has to be ended before the pipe is closed, an order the destructor keeps.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/e2e/run_program.h"

extern char** environ;

namespace ventrel::testing {

int RunForExitCode(const std::filesystem::path& program) {
  std::string file = program.string();
  char* argv[] = {file.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal handled in this process can interrupt the wait, which then starts over; any other
    // error gives -1.
    if (errno != EINTR) return -1;
  }
  // A program ended by a signal has no exit code and gives -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

std::string NotAProgramReason(const std::string&) {
  return std::generic_category().message(ENOEXEC);
}

BrokenSendEnd ExpectedBrokenSendEnd() { return {0, SIGSEGV}; }

namespace {

// Writes until the pipe takes nothing more, ending with single bytes so no room is left at all.
bool FillPipe(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  std::vector<char> block(4096, 'x');
  // Whole blocks go first; single bytes then take the room too small for a block.
  for (const std::size_t size : {block.size(), std::size_t{1}}) {
    while (::write(fd, block.data(), size) > 0) {
    }
    if (errno != EAGAIN) return false;
  }
  // The program's writes must block, not fail.
  return ::fcntl(fd, F_SETFL, flags) == 0;
}

}  // namespace

struct StuckOutputRun::Parts {
  int readEnd = -1;
  int writeEnd = -1;
  pid_t pid = -1;
};

StuckOutputRun::StuckOutputRun(const std::filesystem::path& program) : parts_(new Parts) {
  int fds[2];
  // Close-on-exec keeps both original descriptors out of the program; the copy that dup2 makes as
  // descriptor 1 stays open there.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  parts_->readEnd = fds[0];
  parts_->writeEnd = fds[1];
  if (!FillPipe(parts_->writeEnd)) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, parts_->writeEnd, 1);
  std::string file = program.string();
  char* argv[] = {file.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, file.c_str(), &actions, nullptr, argv, environ) == 0) parts_->pid = pid;
  posix_spawn_file_actions_destroy(&actions);
}

StuckOutputRun::~StuckOutputRun() {
  End();
  if (parts_->readEnd >= 0) ::close(parts_->readEnd);
  if (parts_->writeEnd >= 0) ::close(parts_->writeEnd);
}

bool StuckOutputRun::Started() const { return parts_->pid > 0; }

bool StuckOutputRun::End() {
  if (parts_->pid <= 0) return true;
  ::kill(parts_->pid, SIGKILL);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(parts_->pid, nullptr, WNOHANG) == parts_->pid) {
      // The program is reaped, so its pid may be given to another process; forgetting it keeps a
      // later End from killing that one.
      parts_->pid = -1;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace ventrel::testing
