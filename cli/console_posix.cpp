/*
 * Hands argv on byte for byte and writes text to the C streams unconverted.
 */
#include <cstdio>

#include "cli/console.h"

namespace ventrel::cli {

namespace {

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  // Flushed on each call, so output and error text keep their order.
  std::fflush(stream);
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void WriteStandardOutput(std::string_view text) { Write(stdout, text); }
void WriteStandardError(std::string_view text) { Write(stderr, text); }

}  // namespace ventrel::cli
