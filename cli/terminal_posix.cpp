#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "cli/terminal.h"
#include "files/file_error.h"

namespace ventrel::cli {

namespace {

std::optional<WriteFailure> Write(int fd, std::string_view text) {
  // A reader that went away is a failed write (EPIPE), not an end by signal, so a board command
  // still finishes and its exit code tells what was done. The runner gives each tool it starts
  // the default action back.
  ::signal(SIGPIPE, SIG_IGN);
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      return WriteFailure(std::strerror(error), error == EPIPE);
    }
    if (written == 0) return WriteFailure(std::strerror(EIO));
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void GuardStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Opened the wrong way round on purpose: every read or write on it fails with EBADF.
    const int standIn = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (standIn >= 0 && standIn != fd) {
      ::dup2(standIn, fd);
      ::close(standIn);
    }
  }
}

std::optional<WriteFailure> WriteStandardOutput(std::string_view text) {
  return Write(STDOUT_FILENO, text);
}
std::optional<WriteFailure> WriteStandardError(std::string_view text) {
  return Write(STDERR_FILENO, text);
}

std::string ReadStandardInput(std::size_t limit) {
  const auto fail = [](int error, FileProblem problem) {
    throw FileError(FileError::Action::kOpen, "-", std::strerror(error), problem);
  };
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // As a named folder is told.
      fail(errno, errno == EISDIR ? FileProblem::kIsFolder : FileProblem::kOther);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > limit) fail(EFBIG, FileProblem::kTooLarge);
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

namespace {

// A signal handler reaches nothing else: what it requests and what it saw live here, and only
// here.
std::atomic<const Interruption*> target{nullptr};
volatile sig_atomic_t received = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Interrupt(int signal) {
  received = signal;
  if (const Interruption* interruption = target.load()) interruption->Request();
}

}  // namespace

InterruptingSignals::InterruptingSignals(const Interruption* interruption) {
  if (interruption == nullptr) return;
  target = interruption;
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  // A second signal ends the program at once, as it would have without us.
  action.sa_flags = SA_RESETHAND;
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
  installed_ = true;
}

InterruptingSignals::~InterruptingSignals() {
  if (!installed_) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
  target = nullptr;
}

void EndByInterruptingSignal() {
  const int signal = received;
  if (signal == 0) return;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace ventrel::cli
