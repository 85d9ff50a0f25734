// Another program holding the board lock: takes it (the machine's, or the one named), makes the
// file `held`, and lets go once the file `release` exists, or after 60 seconds.
//   board_lock_holder NAME|machine HELD RELEASE
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "codec/error.h"
#include "link/board_lock.h"
#include "link/board_lock_system.h"

int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  if (argc != 4) {
    std::cerr << "uso: board_lock_holder NOME|machine PRONTO SOLTAR\n";
    return 2;
  }
  const std::string name = argv[1];
  try {
    const auto note = [](const std::string& line) { std::cerr << line << '\n'; };
    const ventrel::BoardLock lock =
        name == "machine"
            ? ventrel::BoardLock(30s, note)
            : ventrel::BoardLock(ventrel::board_lock::OpenLock(name, note), 30s, note, nullptr);
    std::ofstream(argv[2]) << "held\n";
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!std::filesystem::exists(argv[3]) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(10ms);
  } catch (const ventrel::Error& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
