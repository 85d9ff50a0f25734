#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/settings.h"

namespace ventrel::cli {

// A value outside its range or list, which send.exe does not take.
struct OutOfRange {
  std::string text;    // "Intervalo 99 (de 1 a 60)"
  std::string option;  // the option that gives it anew, "--interval"
};

// The values of `settings` outside the window's ranges and lists, in carrying order. The
// callsign's length is not judged here.
std::vector<OutOfRange> OutOfRangeValues(const RepeaterSettings& settings);

// A board's Morse field that stands for more characters than the window's callsign box holds,
// each pause counted as a character; trailing pauses cannot be told from the padding.
std::optional<OutOfRange> LongMorseField(std::string_view field);

}  // namespace ventrel::cli
