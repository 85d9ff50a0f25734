// A stand-in tool for the runner's tests. Given no argument, or a first argument that is not an
// action, it prints the command line it received. Otherwise it runs its actions in order:
//   --out=TEXT --err=TEXT   write TEXT to stdout / stderr (flushed at once)
//   --mib=N                 write N MiB of a known pattern to stdout
//   --bytes                 write every byte value 0..255 once to stdout
//   --flood=MS              write the pattern to stdout without pause for MS ms, or until a write
//                           fails
//   --sleep=MS              sleep
//   --spawn=MS              start a copy of itself that sleeps MS ms holding our stdout
//   --spawn-pid=PATH        start a copy of itself that writes its number to PATH and sleeps 60 s
//   --pid=PATH              write the number of this process to PATH
//   --wait-file=PATH        wait until the file PATH is there (at most 60 s)
//   --touch=PATH            create the file PATH
//   --exit=N                exit at once with code N
//   --crash                 end as a crash does (a signal; on Windows an error status)
//   --fds                   list the descriptors it holds (POSIX only)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/link/helper.h"
#include "tests/link/pattern.h"

namespace {

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  linkhelper::UseBinaryOutput();
  if (argc < 2 || std::string_view(argv[1]).substr(0, 2) != "--") {
    Write(stdout, linkhelper::CommandLineSeen(argc, argv));
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view action(argv[i]);
    const auto eq = action.find('=');
    const std::string_view name = action.substr(0, eq);
    const std::string value(eq == std::string_view::npos ? std::string_view()
                                                         : action.substr(eq + 1));
    if (name == "--out") {
      Write(stdout, value);
    } else if (name == "--err") {
      Write(stderr, value);
    } else if (name == "--mib") {
      const long mib = std::atol(value.c_str());
      std::vector<char> block(1 << 20);
      for (long m = 0; m < mib; ++m) {
        for (std::size_t j = 0; j < block.size(); ++j)
          block[j] = linkpattern::ByteAt(static_cast<std::size_t>(m) * block.size() + j);
        std::fwrite(block.data(), 1, block.size(), stdout);
      }
      std::fflush(stdout);
    } else if (name == "--flood") {
      const auto until =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atol(value.c_str()));
      // A whole number of pattern periods, so block after block continues the pattern.
      std::vector<char> block(251 * 4096);
      for (std::size_t j = 0; j < block.size(); ++j) block[j] = linkpattern::ByteAt(j);
      while (std::chrono::steady_clock::now() < until) {
        if (std::fwrite(block.data(), 1, block.size(), stdout) != block.size()) break;
        if (std::fflush(stdout) != 0) break;
      }
    } else if (name == "--bytes") {
      std::string all;
      for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
      Write(stdout, all);
    } else if (name == "--sleep") {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(value.c_str())));
    } else if (name == "--spawn") {
      if (!linkhelper::SpawnSelf({"--sleep=" + value})) return 3;
    } else if (name == "--spawn-pid") {
      if (!linkhelper::SpawnSelf({"--pid=" + value, "--sleep=60000"})) return 3;
    } else if (name == "--wait-file") {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!std::ifstream(value) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } else if (name == "--pid") {
      // Written whole under another name first, so a reader never sees half a number.
      std::ofstream(value + ".part") << linkhelper::OwnProcessId();
      std::rename((value + ".part").c_str(), value.c_str());
    } else if (name == "--touch") {
      std::ofstream(value) << "here";
    } else if (name == "--fds") {
      Write(stdout, linkhelper::OpenDescriptors());
    } else if (name == "--crash") {
      std::fflush(nullptr);
      linkhelper::Crash();
    } else if (name == "--exit") {
      std::fflush(nullptr);
      std::_Exit(std::atoi(value.c_str()));
    } else {
      Write(stderr, "unknown action\n");
      return 2;
    }
  }
  return 0;
}
