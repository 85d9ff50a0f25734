#pragma once

#include <string_view>

namespace ventrel::virtualboard {

// Puts standard output in binary mode, so "\r\n" leaves the tool as two bytes everywhere.
void UseBinaryOutput();

// Writes the text to standard output and flushes it at once.
void Print(std::string_view text);

}  // namespace ventrel::virtualboard
