#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// A ventrel-cli started in the background with its output in files: how it ended and what it said.
namespace ventrel::cli::testing {

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Finished {
  bool ended = false;
  int status = 0;
  std::string out, err;
  bool Succeeded() const { return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Waits for `pid` at most `bound`, then ends it; reads `tag`.out and `tag`.err in `folder`.
inline Finished WaitForCli(pid_t pid, const std::filesystem::path& folder, const std::string& tag,
                           std::chrono::seconds bound) {
  Finished finished;
  const auto until = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(pid, &finished.status, WNOHANG) == pid) {
      finished.ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!finished.ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &finished.status, 0);
  }
  finished.out = Slurp(folder / (tag + ".out"));
  finished.err = Slurp(folder / (tag + ".err"));
  return finished;
}

}  // namespace ventrel::cli::testing
