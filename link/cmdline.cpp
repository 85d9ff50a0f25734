/*
 * Cuts a command line into arguments in one pass from left to right: the program name is read
 * under its own simpler quote rule, and the position where it stops is handed to the loop that
 * both entry points share.
 */
#include "link/cmdline.h"

namespace ventrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void AppendArguments(std::string_view text, std::size_t pos, std::vector<std::string>& out) {
  const std::size_t end = text.size();
  for (;;) {
    while (pos < end && IsBlank(text[pos])) ++pos;
    if (pos >= end) return;
    std::string arg;
    bool inQuotes = false;
    for (;;) {
      std::size_t backslashes = 0;
      while (pos < end && text[pos] == '\\') {
        ++backslashes;
        ++pos;
      }
      bool copy = true;
      if (pos < end && text[pos] == '"') {
        if (backslashes % 2 == 0) {
          if (inQuotes && pos + 1 < end && text[pos + 1] == '"') {
            ++pos;  // "" inside quotes stands for one quote
          } else {
            copy = false;
            inQuotes = !inQuotes;
          }
        }
        // Only a run of backslashes before a quote is halved. Outside quotes, three and a quote
        // give one backslash and a literal quote; two and a quote give one backslash and open a
        // group.
        backslashes /= 2;
      }
      arg.append(backslashes, '\\');
      if (pos >= end || (!inQuotes && IsBlank(text[pos]))) break;
      if (copy) arg.push_back(text[pos]);
      ++pos;
    }
    // Pushed even when empty, so a bare "" still counts as an argument; a group left open ends
    // with the text.
    out.push_back(std::move(arg));
  }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> out;
  if (line.empty()) return out;
  // The program name knows no escapes: a quote only opens or closes a group.
  std::string program;
  bool inQuotes = false;
  std::size_t pos = 0;
  while (pos < line.size() && (inQuotes || !IsBlank(line[pos]))) {
    if (line[pos] == '"')
      inQuotes = !inQuotes;
    else
      program.push_back(line[pos]);
    ++pos;
  }
  out.push_back(std::move(program));
  AppendArguments(line, pos, out);
  return out;
}

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> out;
  AppendArguments(text, 0, out);
  return out;
}

}  // namespace ventrel
