// The tool the runner benchmarks start:
//   quiet          print nothing
//   flood MIB      write MIB mebibytes to stdout as fast as it can
//   sleep MS       sleep, printing nothing
//   stamp          print the CLOCK_MONOTONIC time in nanoseconds as its last act
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string mode = argv[1];
  if (mode == "quiet") return 0;
  if (mode == "flood" && argc > 2) {
    std::vector<char> block(1 << 20, 'x');
    for (long m = std::atol(argv[2]); m > 0; --m) {
      std::size_t done = 0;
      while (done < block.size()) {
        const ssize_t n = ::write(1, block.data() + done, block.size() - done);
        if (n <= 0) return 1;
        done += static_cast<std::size_t>(n);
      }
    }
    return 0;
  }
  if (mode == "sleep" && argc > 2) {
    const long ms = std::atol(argv[2]);
    timespec span{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&span, nullptr);
    return 0;
  }
  if (mode == "stamp") {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string text = std::to_string(now.tv_sec * 1000000000LL + now.tv_nsec);
    return ::write(1, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
  }
  return 2;
}
