#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "link/cmdline.h"
#include "link/runner.h"

extern char** environ;

namespace ventrel {
namespace {

using Clock = std::chrono::steady_clock;

// Asked of the kernel for the tool's output pipe: the usual size, so that what a tool ended at its
// limit leaves in the pipe is little to take in after the end.
constexpr int kPipeSize = 64 * 1024;
// Reads at most this much per call, so one call empties a full pipe.
constexpr std::size_t kReadChunk = kPipeSize;
// Reads allowed after the tool's end, so a grandchild that keeps writing cannot hold the run.
constexpr int kDrainReads = 250;
// How long a tool ended by force may take to go; a tool stuck in the kernel is then left behind.
constexpr std::chrono::milliseconds kForcedEndWait{2000};
// How long an owned program asked to stop may take to finish what it is doing.
constexpr std::chrono::milliseconds kOwnedStopWait{5000};

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(); }
  int Get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsProgram(const std::string& path) {
  return IsFile(path) && ::access(path.c_str(), X_OK) == 0;
}

std::string OwnDirectory() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

// The directories of PATH, or the system's default path when PATH is unset. An empty entry
// means the working directory to the shell; it is kept as "." only where asked.
std::vector<std::string> PathDirectories(bool absoluteOnly) {
  std::string path;
  if (const char* value = std::getenv("PATH")) {
    path = value;
  } else if (const std::size_t size = ::confstr(_CS_PATH, nullptr, 0); size > 0) {
    path.resize(size);
    ::confstr(_CS_PATH, path.data(), size);
    path.resize(size - 1);
  }
  std::vector<std::string> dirs;
  std::string_view rest(path);
  while (!path.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!absoluteOnly) {
      dirs.emplace_back(dir.empty() ? "." : dir);
    } else if (!dir.empty() && dir.front() == '/') {
      dirs.emplace_back(dir);
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return dirs;
}

// A name with a slash is used as given; a bare name is looked for in the given directories, then
// in PATH. The first program found wins; without one, the first file of that name, which then
// fails to start with the system's reason. Empty when there is no such file.
// System programs take PATH's absolute entries only: an empty or relative entry would reach the
// working directory, where a file of their name must not run in their place.
std::string FindProgram(const std::string& name, ProgramSearch search,
                        const std::vector<std::string>& companionDirs) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsFile(name) ? name : std::string();
  const bool system = search == ProgramSearch::SystemPath;
  std::vector<std::string> dirs = system ? std::vector<std::string>{} : companionDirs;
  for (std::string& dir : PathDirectories(system)) dirs.push_back(std::move(dir));
  std::string firstFile;
  for (const std::string& dir : dirs) {
    if (dir.empty()) continue;
    std::string candidate = dir == "." ? name : dir + "/" + name;
    if (IsProgram(candidate)) return candidate;
    if (firstFile.empty() && IsFile(candidate)) firstFile = candidate;
  }
  return firstFile;
}

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::vector<char*> ArgvPointers(std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#else
  (void)pid;
#endif
  return -1;
}

// The start of what the tool wrote, up to the kept size, and the count of all of it.
class Capture {
 public:
  enum class Read { Data, Empty, Closed };

  Capture() : buffer_(kReadChunk) { text_.reserve(kKeptOutputBytes); }

  Read ReadOnce(int fd) {
    ssize_t got;
    do {
      got = ::read(fd, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
      const auto size = static_cast<std::size_t>(got);
      text_.append(buffer_.data(), std::min(size, kKeptOutputBytes - text_.size()));
      printed_ += size;
      return Read::Data;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::Empty;
    return Read::Closed;
  }

  void MoveInto(RunResult& result) {
    result.output = std::move(text_);
    result.printedBytes = printed_;
  }

 private:
  std::vector<char> buffer_;
  std::string text_;
  std::uint64_t printed_ = 0;
};

// Empties what is waiting now, looking at the clock after every read so that a tool that never
// stops writing cannot carry the run past its deadline. Returns false once the pipe is closed or
// a read fails.
bool ReadWaiting(int fd, Capture& capture, int maxReads,
                 std::optional<Clock::time_point> deadline = std::nullopt) {
  for (int i = 0; i < maxReads; ++i) {
    switch (capture.ReadOnce(fd)) {
      case Capture::Read::Data:
        if (deadline && Clock::now() >= *deadline) return true;
        continue;
      case Capture::Read::Empty:
        return true;
      case Capture::Read::Closed:
        return false;
    }
  }
  return true;
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1000 * 60 * 60));
}

// A caller that ignores or blocks signals must not pass that on to what it starts: the given
// signals take their default action and none is blocked. The caller sets the flags.
void ResetSignals(posix_spawnattr_t& attr, std::initializer_list<int> toDefault) {
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : toDefault) sigaddset(&defaults, signal);
  sigset_t noMask;
  sigemptyset(&noMask);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &noMask);
}

// Exit code, signal and, for a signal the runner did not send, the system's name for it.
void RecordEnd(int status, bool sentByRunner, RunResult& result) {
  if (WIFEXITED(status)) {
    result.exitCode = static_cast<std::uint32_t>(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
    if (!sentByRunner) {
      const char* name = ::strsignal(result.signal);
      result.abnormalEnd = name != nullptr ? name : "sinal " + std::to_string(result.signal);
    }
  }
}

// Waits up to `wait` for the end of a child, leaving it unreaped so that its number still
// names its group. True once it has ended.
bool WaitForExit(pid_t pid, int pidFd, std::chrono::milliseconds wait) {
  const auto until = Clock::now() + wait;
  int pause = 1;
  while (true) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      if (errno != EINTR) return true;
      continue;
    }
    if (info.si_pid == pid) return true;
    const int left = MillisecondsUntil(until);
    if (left == 0) return false;
    if (pidFd >= 0) {
      pollfd p{pidFd, POLLIN, 0};
      ::poll(&p, 1, left);
    } else {
      ::poll(nullptr, 0, std::min(pause, left));
      pause = std::min(pause * 2, 20);
    }
  }
}

// A program in a session of its own, asked with SIGTERM to stop and waited for; one that does
// not stop in time is ended by force. Whatever of its group is left then goes with it.
class OwnedPosixProgram final : public OwnedProgram {
 public:
  explicit OwnedPosixProgram(pid_t pid) : pid_(pid), pidFd_(OpenPidFd(pid)) {}
  ~OwnedPosixProgram() override {
    if (!WaitForExit(pid_, pidFd_.Get(), std::chrono::milliseconds(0))) {
      ::kill(pid_, SIGTERM);
      if (!WaitForExit(pid_, pidFd_.Get(), kOwnedStopWait)) {
        ::kill(-pid_, SIGKILL);
        WaitForExit(pid_, pidFd_.Get(), kForcedEndWait);
      }
    }
    ::kill(-pid_, SIGKILL);
    int status;
    while (::waitpid(pid_, &status, WNOHANG) < 0 && errno == EINTR) {
    }
  }

 private:
  pid_t pid_;
  Fd pidFd_;
};

}  // namespace

RunResult RunAndCapture(const ToolRequest& request, std::optional<std::chrono::milliseconds> limit,
                        const Interruption* interruption) {
  RunResult result;
  // Asked to stop already: nothing more is started.
  if (interruption != nullptr && interruption->Requested()) {
    result.interrupted = true;
    return result;
  }
  std::vector<std::string> args =
      SplitCommandLine(BuildToolCommandLine(request.executable, request.arguments));
  if (args.empty()) return result;
  const std::string program = FindProgram(args[0], request.search, {OwnDirectory(), "."});
  if (program.empty()) return result;

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    result.startFailure = SystemReason(errno);
    return result;
  }
  Fd readEnd(pipeFds[0]);
  Fd writeEnd(pipeFds[1]);
  Fd nullIn(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (nullIn.Get() < 0) {
    result.startFailure = SystemReason(errno);
    return result;
  }

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (const int error = posix_spawn_file_actions_init(&actions); error != 0) {
    result.startFailure = SystemReason(error);
    return result;
  }
  if (const int error = posix_spawnattr_init(&attr); error != 0) {
    posix_spawn_file_actions_destroy(&actions);
    result.startFailure = SystemReason(error);
    return result;
  }
  posix_spawn_file_actions_adddup2(&actions, nullIn.Get(), 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), 1);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Descriptors opened elsewhere without O_CLOEXEC must not reach the tool either.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  ResetSignals(attr, {SIGPIPE});
  // A group of its own, so that an end by force reaches whatever the tool started too.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv = ArgvPointers(args);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  writeEnd.Reset();
  nullIn.Reset();
  if (spawned != 0) {
    result.startFailure = SystemReason(spawned);
    return result;
  }
  result.started = true;

  ::fcntl(readEnd.Get(), F_SETFL, ::fcntl(readEnd.Get(), F_GETFL) | O_NONBLOCK);
#ifdef F_SETPIPE_SZ
  // Where the system's default is smaller; a refused size does no harm.
  ::fcntl(readEnd.Get(), F_SETPIPE_SZ, kPipeSize);
#endif
  Fd pidFd(OpenPidFd(pid));
  const int stopFd = interruption != nullptr ? static_cast<int>(interruption->Waitable()) : -1;
  // The limit, then, once the tool has been ended by force, the bound on waiting for its end.
  std::optional<Clock::time_point> deadline;
  if (limit) deadline = Clock::now() + *limit;

  Capture capture;
  bool pipeOpen = true;
  bool ended = false;
  bool forced = false;
  int idleWait = 1;  // ms, only while no pidfd is at hand
  const auto endByForce = [&] {
    ::kill(-pid, SIGKILL);
    forced = true;
    deadline = Clock::now() + kForcedEndWait;
  };
  while (true) {
    // The end is tested before each read, so the drain below sees all the tool wrote. The tool
    // stays unreaped until its group is ended, so its number cannot pass to another process.
    if (pidFd.Get() >= 0) {
      pollfd p{pidFd.Get(), POLLIN, 0};
      ended = ::poll(&p, 1, 0) > 0;
    } else {
      siginfo_t info{};
      ended = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0
                  ? errno == ECHILD
                  : info.si_pid == pid;
    }
    if (ended) break;
    if (!forced && interruption != nullptr && interruption->Requested()) {
      result.interrupted = true;
      endByForce();
      continue;
    }
    if (pipeOpen) {
      pipeOpen = ReadWaiting(readEnd.Get(), capture, 64, deadline);
      if (!pipeOpen) readEnd.Reset();
    }

    int timeout = -1;
    if (deadline) {
      timeout = MillisecondsUntil(*deadline);
      if (timeout == 0) {
        if (forced) break;  // killed, yet not gone: stop waiting for it
        result.timedOut = true;
        endByForce();
        continue;
      }
    }
    pollfd fds[3];
    nfds_t count = 0;
    if (pipeOpen) fds[count++] = {readEnd.Get(), POLLIN, 0};
    if (stopFd >= 0 && !forced) fds[count++] = {stopFd, POLLIN, 0};
    if (pidFd.Get() >= 0) {
      fds[count++] = {pidFd.Get(), POLLIN, 0};
    } else {
      timeout = timeout < 0 ? idleWait : std::min(timeout, idleWait);
      idleWait = std::min(idleWait * 2, 10);
    }
    const int ready = ::poll(fds, count, timeout);
    if (ready > 0 && pipeOpen && (fds[0].revents & POLLIN)) idleWait = 1;
  }

  // Whatever the tool started and left behind goes with it.
  ::kill(-pid, SIGKILL);
  if (pipeOpen) ReadWaiting(readEnd.Get(), capture, kDrainReads);
  int status = 0;
  pid_t done;
  while ((done = ::waitpid(pid, &status, ended ? 0 : WNOHANG)) < 0 && errno == EINTR) {
  }
  if (done == pid)
    RecordEnd(status, forced && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, result);
  capture.MoveInto(result);
  return result;
}

namespace {

// The program a launch starts and its arguments, the file first; no program when none is found.
struct LaunchCommand {
  std::string program;
  std::vector<std::string> args;
};

LaunchCommand ResolveLaunch(const LaunchRequest& request) {
  // The file may come quoted, as the Windows shell takes it; the quotes around it only group.
  // A quote inside is part of the name (a folder may hold one).
  std::string file = request.file;
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
    file = file.substr(1, file.size() - 2);
  LaunchCommand command;
  command.program = FindProgram(file, request.search, {".", OwnDirectory()});
  command.args = SplitArguments(request.parameters);
  command.args.insert(command.args.begin(), file);
  return command;
}

}  // namespace

bool LaunchDetached(const LaunchRequest& request) {
  LaunchCommand command = ResolveLaunch(request);
  if (command.program.empty()) return false;
  const std::string& program = command.program;
  std::vector<char*> argv = ArgvPointers(command.args);

  // Prepared before the forks: between fork and exec only async-signal-safe calls follow.
  Fd devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
  int report[2];
  if (devNull.Get() < 0 || ::pipe2(report, O_CLOEXEC) != 0) return false;
  Fd reportRead(report[0]);
  Fd reportWrite(report[1]);

  // An intermediate process starts the program and exits at once, so the program is adopted by
  // init and never becomes our zombie; a failed exec is reported through the pipe.
  const pid_t middle = ::fork();
  if (middle < 0) return false;
  if (middle == 0) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setsid();
#ifdef SYS_close_range
      // Descriptors opened elsewhere without O_CLOEXEC end at the exec too.
      ::syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */);
#endif
      ::dup2(devNull.Get(), 0);
      ::dup2(devNull.Get(), 1);
      ::dup2(devNull.Get(), 2);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::signal(SIGPIPE, SIG_DFL);
      ::execve(program.c_str(), argv.data(), environ);
      const int error = errno;
      ssize_t ignored = ::write(reportWrite.Get(), &error, sizeof error);
      (void)ignored;
      ::_exit(127);
    }
    ::_exit(child < 0 ? 1 : 0);
  }
  reportWrite.Reset();
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  int error = 0;
  ssize_t got;
  do {
    got = ::read(reportRead.Get(), &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == 0;  // closed by a successful exec
}

std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request) {
  LaunchCommand command = ResolveLaunch(request);
  if (command.program.empty()) return nullptr;
  const std::string& program = command.program;
  std::vector<char*> argv = ArgvPointers(command.args);

  Fd devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (devNull.Get() < 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return nullptr;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return nullptr;
  }
  for (int fd = 0; fd < 3; ++fd) posix_spawn_file_actions_adddup2(&actions, devNull.Get(), fd);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  ResetSignals(attr, {SIGPIPE, SIGTERM});
  // Its own session, as a detached launch has: a terminal's signals reach it only through us.
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (spawned != 0) return nullptr;
  return std::make_unique<OwnedPosixProgram>(pid);
}

}  // namespace ventrel
