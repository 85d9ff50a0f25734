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
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "link/cmdline.h"
#include "link/process.h"
#include "link/process_posix.h"
#include "link/runner.h"
#include "link/windows_program.h"
#include "link/wine_posix.h"

extern char** environ;

namespace ventrel {
namespace {

using process::Clock;
using process::kForcedEndWait;

// Asked of the kernel for the tool's output pipe: the usual size, so that what a tool ended at its
// limit leaves in the pipe is little to take in after the end.
constexpr int kPipeSize = 64 * 1024;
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
  int Release() { return std::exchange(fd_, -1); }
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

// A file that would run if only it had the permission: no execute bit at all.
bool LacksExecuteBits(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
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

// Starts the program with the given standard descriptors and no other, the given signals at
// their default action and none blocked; `flags` add a group or a session of its own. Throws
// NotStarted with the system's reason.
pid_t Spawn(const std::string& program, std::vector<std::string>& args, const int (&standard)[3],
            std::initializer_list<int> toDefault, short flags,
            std::vector<std::string>* environment = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (const int error = posix_spawn_file_actions_init(&actions); error != 0)
    throw process::NotStarted(SystemReason(error));
  if (const int error = posix_spawnattr_init(&attr); error != 0) {
    posix_spawn_file_actions_destroy(&actions);
    throw process::NotStarted(SystemReason(error));
  }
  for (int fd = 0; fd < 3; ++fd) posix_spawn_file_actions_adddup2(&actions, standard[fd], fd);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Descriptors opened elsewhere without O_CLOEXEC must not reach the program either.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  ResetSignals(attr, toDefault);
  posix_spawnattr_setpgroup(&attr, 0);  // a group of its own, when `flags` ask for one
  posix_spawnattr_setflags(
      &attr, static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | flags));
  std::vector<char*> argv = ArgvPointers(args);
  std::vector<char*> envp;
  if (environment != nullptr) envp = ArgvPointers(*environment);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(),
                                  environment != nullptr ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (spawned != 0) throw process::NotStarted(SystemReason(spawned));
  return pid;
}

// Exit code, signal and, for a signal the runner did not send, the system's name for it.
process::End EndOf(int status, bool sentByRunner) {
  process::End end;
  if (WIFEXITED(status)) {
    end.exitCode = static_cast<std::uint32_t>(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
    if (!sentByRunner) {
      const char* name = ::strsignal(end.signal);
      end.abnormalEnd = name != nullptr ? name : "sinal " + std::to_string(end.signal);
    }
  }
  return end;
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

// A tool in a process group of its own, so that an end by force reaches whatever it started
// too; its output on a pipe read without blocking.
class PosixTool final : public process::Tool {
 public:
  PosixTool(pid_t pid, int readEnd, std::function<void(int group)> afterForcedEnd)
      : pid_(pid),
        readEnd_(readEnd),
        pidFd_(OpenPidFd(pid)),
        afterForcedEnd_(std::move(afterForcedEnd)) {
    ::fcntl(readEnd_.Get(), F_SETFL, ::fcntl(readEnd_.Get(), F_GETFL) | O_NONBLOCK);
#ifdef F_SETPIPE_SZ
    // Where the system's default is smaller; a refused size does no harm.
    ::fcntl(readEnd_.Get(), F_SETPIPE_SZ, kPipeSize);
#endif
  }

  // The tool stays unreaped until CollectEnd, so its number cannot pass to another process.
  bool Ended() override {
    if (pidFd_.Get() >= 0) {
      pollfd p{pidFd_.Get(), POLLIN, 0};
      ended_ = ::poll(&p, 1, 0) > 0;
    } else {
      siginfo_t info{};
      ended_ = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0
                   ? errno == ECHILD
                   : info.si_pid == pid_;
    }
    return ended_;
  }

  process::Read ReadOutput(std::span<char> into, std::size_t& got) override {
    got = 0;
    ssize_t read;
    do {
      read = ::read(readEnd_.Get(), into.data(), into.size());
    } while (read < 0 && errno == EINTR);
    if (read > 0) {
      got = static_cast<std::size_t>(read);
      return process::Read::Data;
    }
    if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return process::Read::Empty;
    return process::Read::Closed;
  }

  void CloseOutput() override { readEnd_.Reset(); }

  void Wait(std::optional<Clock::time_point> until, bool output,
            const Interruption* interruption) override {
    int timeout = until ? MillisecondsUntil(*until) : -1;
    pollfd fds[3];
    nfds_t count = 0;
    if (output) fds[count++] = {readEnd_.Get(), POLLIN, 0};
    if (interruption != nullptr)
      fds[count++] = {static_cast<int>(interruption->Waitable()), POLLIN, 0};
    if (pidFd_.Get() >= 0) {
      fds[count++] = {pidFd_.Get(), POLLIN, 0};
    } else {
      // Without a pidfd the end cannot be waited on: short pauses, growing while nothing comes.
      timeout = timeout < 0 ? idleWait_ : std::min(timeout, idleWait_);
      idleWait_ = std::min(idleWait_ * 2, 10);
    }
    const int ready = ::poll(fds, count, timeout);
    if (ready > 0 && output && (fds[0].revents & POLLIN)) idleWait_ = 1;
  }

  void EndByForce() override {
    ::kill(-pid_, SIGKILL);
    if (afterForcedEnd_) std::exchange(afterForcedEnd_, nullptr)(pid_);
  }

  void EndLeftovers() override { ::kill(-pid_, SIGKILL); }

  process::End CollectEnd(bool forced) override {
    int status = 0;
    pid_t done;
    while ((done = ::waitpid(pid_, &status, ended_ ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done != pid_) return {};
    return EndOf(status, forced && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

 private:
  pid_t pid_;
  Fd readEnd_;
  Fd pidFd_;
  bool ended_ = false;
  int idleWait_ = 1;  // ms, only while no pidfd is at hand
  std::function<void(int group)> afterForcedEnd_;
};

}  // namespace

// The first program found wins; without one, the first file of that name, which then fails to
// start with the system's reason.
// System programs take PATH's absolute entries only: an empty or relative entry would reach the
// working directory, where a file of their name must not run in their place.
std::string posix::FindProgram(const std::string& name, ProgramSearch search,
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
    // A Windows program runs through Wine, without the execute permission it need not have.
    if (IsProgram(candidate) || (!system && IsWindowsProgram(candidate))) return candidate;
    if (firstFile.empty() && IsFile(candidate)) firstFile = candidate;
  }
  return firstFile;
}

std::vector<std::string> posix::CompanionDirectories() { return {OwnDirectory(), "."}; }

std::vector<std::string> posix::CallerEnvironment() {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
    entries.emplace_back(*entry);
  return entries;
}

std::unique_ptr<process::Tool> process::StartTool(const ToolRequest& request) {
  std::vector<std::string> args =
      SplitCommandLine(BuildToolCommandLine(request.executable, request.arguments));
  if (args.empty()) throw NotStarted("");
  std::string program = posix::FindProgram(args[0], request.search, posix::CompanionDirectories());
  if (program.empty()) throw NotStarted("");
  const std::string name = std::filesystem::path(args[0]).filename().string();
  if (request.search == ProgramSearch::Companion && IsWindowsProgram(program))
    return wine::StartTool(name, program, std::move(args));
  if (LacksExecuteBits(program))
    throw NotStarted(SystemReason(EACCES), NotExecutableMessage(name, program));
  return posix::StartCommand({std::move(program), std::move(args), {}});
}

std::unique_ptr<process::Tool> posix::StartCommand(Command command,
                                                   std::function<void(int group)> afterForcedEnd) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw process::NotStarted(SystemReason(errno));
  Fd readEnd(pipeFds[0]);
  // Closed on return, so the pipe ends once the tool and what it started have let go of it.
  const Fd writeEnd(pipeFds[1]);
  const Fd nullIn(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (nullIn.Get() < 0) throw process::NotStarted(SystemReason(errno));
  const pid_t pid = Spawn(
      command.program, command.args, {nullIn.Get(), writeEnd.Get(), writeEnd.Get()}, {SIGPIPE},
      POSIX_SPAWN_SETPGROUP, command.environment.empty() ? nullptr : &command.environment);
  return std::make_unique<PosixTool>(pid, readEnd.Release(), std::move(afterForcedEnd));
}

namespace {

// The program a launch starts and its arguments, the file first; no program when none is found.
struct LaunchCommand {
  std::string program;
  std::vector<std::string> args;
  std::vector<std::string> environment;  // the caller's when empty
};

LaunchCommand ResolveLaunch(const LaunchRequest& request) {
  // The file may come quoted, as the Windows shell takes it; the quotes around it only group.
  // A quote inside is part of the name (a folder may hold one).
  std::string file = request.file;
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
    file = file.substr(1, file.size() - 2);
  LaunchCommand command;
  command.program = posix::FindProgram(file, request.search, {".", OwnDirectory()});
  command.args = SplitArguments(request.parameters);
  command.args.insert(command.args.begin(), file);
  command.environment = request.environment;
  if (request.search == ProgramSearch::Companion && !command.program.empty() &&
      IsWindowsProgram(command.program)) {
    // A Windows program that cannot run without Wine is not taken.
    std::optional<posix::Command> wine = wine::LaunchCommand(command.program, command.args);
    if (!wine) return {};
    return {std::move(wine->program), std::move(wine->args), std::move(wine->environment)};
  }
  return command;
}

}  // namespace

bool LaunchDetached(const LaunchRequest& request) {
  LaunchCommand command = ResolveLaunch(request);
  if (command.program.empty()) return false;
  const std::string& program = command.program;
  std::vector<char*> argv = ArgvPointers(command.args);
  std::vector<char*> envp;
  if (!command.environment.empty()) envp = ArgvPointers(command.environment);
  char** const environment = command.environment.empty() ? environ : envp.data();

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
      ::execve(program.c_str(), argv.data(), environment);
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
  const Fd devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (devNull.Get() < 0) return nullptr;
  pid_t pid = -1;
  try {
    // Its own session, as a detached launch has: a terminal's signals reach it only through us.
    pid = Spawn(command.program, command.args, {devNull.Get(), devNull.Get(), devNull.Get()},
                {SIGPIPE, SIGTERM}, POSIX_SPAWN_SETSID,
                command.environment.empty() ? nullptr : &command.environment);
  } catch (const process::NotStarted&) {
    return nullptr;
  }
  return std::make_unique<OwnedPosixProgram>(pid);
}

}  // namespace ventrel
