/*
 * Starts a program with posix_spawn, its standard streams redirected by file actions, then polls
 * until it exits or the limit passes. Standard error goes to a file; standard output goes to a
 * file, to a pipe emptied while polling, or nowhere readable. The files are read back once the
 * program has been reaped. The spawn is handed environ, so a variable must be set before the run
 * that should see it.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/cli/run_cli.h"

extern char** environ;

namespace ventrel::testing {

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& captureFolder, std::chrono::milliseconds limit,
                      const ProgramStreams& streams) {
  ProgramRun run;
  const std::filesystem::path outPath = captureFolder / "stdout";
  const std::filesystem::path errPath = captureFolder / "stderr";

  std::vector<std::string> args{program.string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change or go away before the
  // spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int keep = streams.append ? O_APPEND : O_TRUNC;
  const std::string input = streams.input.empty() ? "/dev/null" : streams.input.string();
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  switch (streams.out) {
    case ProgramStreams::Out::kCapture:
      posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | keep,
                                       0644);
      break;
    case ProgramStreams::Out::kFull:
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case ProgramStreams::Out::kClosed:
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
    case ProgramStreams::Out::kPipe:
    case ProgramStreams::Out::kGone:
      break;
  }
  // The reading end is non-blocking, so the test takes what is waiting and never hangs on it;
  // the program's end blocks as any pipe does.
  int pipeFds[2] = {-1, -1};
  if (streams.out == ProgramStreams::Out::kPipe || streams.out == ProgramStreams::Out::kGone) {
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    // The copy on descriptor 1 survives the exec, while both original ends are close-on-exec. The
    // program therefore never holds a reader of its own pipe, which would hide that the reader is
    // gone.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    if (streams.out == ProgramStreams::Out::kGone) {
      ::close(pipeFds[0]);
      pipeFds[0] = -1;
    }
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | keep, 0644);
  if (!streams.descriptor3.empty()) {
    // File actions run in the order added. The pipe may itself occupy descriptor 3 in the child,
    // so this open has to come after the dup2 that still needs it.
    posix_spawn_file_actions_addopen(&actions, 3, streams.descriptor3.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
  }
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  if (spawned != 0) {
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    return run;
  }
  run.started = true;

  const auto drain = [&pipeFds, &run] {
    char buffer[4096];
    ssize_t got;
    while (pipeFds[0] >= 0 && (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
      run.out.append(buffer, static_cast<std::size_t>(got));
  };
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    // Emptying the pipe on every pass keeps a program that prints more than the pipe holds from
    // blocking until the limit.
    drain();
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return run;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A program ended by a signal, such as SIGPIPE when the reader is gone, keeps exitCode at -1.
  if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  // Takes what was written between the last pass and the exit.
  drain();
  if (pipeFds[0] >= 0) ::close(pipeFds[0]);
  if (streams.out == ProgramStreams::Out::kCapture) run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  return run;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace ventrel::testing
