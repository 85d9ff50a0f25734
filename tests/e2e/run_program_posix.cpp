#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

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
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ventrel::testing
