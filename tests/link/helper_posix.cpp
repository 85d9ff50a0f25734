/*
 * Answers the test helper's questions about its own process through /proc and POSIX calls. A
 * respawned copy inherits stdout and stderr because posix_spawn gets no file actions, and nothing
 * here waits for it.
 */
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/link/helper.h"

extern char** environ;

namespace linkhelper {

void UseBinaryOutput() {}

std::string CommandLineSeen(int argc, char** argv) {
  std::string seen;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) seen.push_back('\n');
    seen += argv[i];
  }
  return seen;
}

bool SpawnSelf(const std::vector<std::string>& actions) {
  std::error_code ec;
  // The link leads to the running binary whatever argv[0] or the working folder says.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) return false;
  std::vector<std::string> args{"linkhelper"};
  args.insert(args.end(), actions.begin(), actions.end());
  std::vector<char*> argv;
  // The pointers refer into args, so args has to be complete first and stay alive until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid;
  return posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

long OwnProcessId() { return static_cast<long>(::getpid()); }

std::string OpenDescriptors() {
  std::set<int> fds;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return "?";
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') fds.insert(std::stoi(entry->d_name));
  }
  // Reading the folder opens a descriptor itself, which is not one the process was given. The set
  // keeps numeric order, with 2 before 10.
  fds.erase(dirfd(dir));
  closedir(dir);
  std::string list;
  for (int fd : fds) list += (list.empty() ? "" : ",") + std::to_string(fd);
  return list;
}

void Crash() {
  // No core file: the signal is what the tests look at.
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  ::signal(SIGSEGV, SIG_DFL);
  ::raise(SIGSEGV);
  ::_exit(99);
}

}  // namespace linkhelper
