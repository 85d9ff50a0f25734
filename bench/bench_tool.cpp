// The tool the runner benchmarks start, on every system:
//   quiet          print nothing
//   flood MIB      write MIB mebibytes to stdout as fast as it can
//   sleep MS       sleep, printing nothing
//   stamp          print the steady clock's time in nanoseconds as its last act
//   stampflood     print that time as its first line, then write without end
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define WRITE_OUT(data, size) ::_write(1, data, static_cast<unsigned>(size))
#else
#include <unistd.h>
#define WRITE_OUT(data, size) ::write(1, data, size)
#endif

namespace {

std::string SteadyStamp() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

bool WriteAll(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const auto n = WRITE_OUT(data + done, size - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
#ifdef _WIN32
  _setmode(1, _O_BINARY);
#endif
  const std::string mode = argv[1];
  if (mode == "quiet") return 0;
  if (mode == "flood" && argc > 2) {
    const std::vector<char> block(1 << 20, 'x');
    for (long m = std::atol(argv[2]); m > 0; --m)
      if (!WriteAll(block.data(), block.size())) return 1;
    return 0;
  }
  if (mode == "stampflood") {
    const std::string first = SteadyStamp() + "\n";
    if (!WriteAll(first.data(), first.size())) return 1;
    const std::vector<char> block(1 << 20, 'x');
    while (WriteAll(block.data(), block.size())) {
    }
    return 1;
  }
  if (mode == "sleep" && argc > 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(argv[2])));
    return 0;
  }
  if (mode == "stamp") {
    const std::string text = SteadyStamp();
    return WriteAll(text.data(), text.size()) ? 0 : 1;
  }
  return 2;
}
