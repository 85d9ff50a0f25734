#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ventrel {

// The nine values of the board, in the order every text form carries them.
// Ranges are not checked here: codec/values.h holds them, as the window's controls apply them.
struct RepeaterSettings {
  bool beaconAtivo = false;
  std::string indicativo;
  int intervaloMin = 10;
  int tonalidadeCW = 5;
  int velocidadeCW = 2;
  int beep = 1;
  int totSeg = 180;
  bool beepRotativo = false;
  int rabichoMs = 800;

  bool operator==(const RepeaterSettings&) const = default;
};

// Pads to `width` bytes and never shortens.
std::string PadLeft(std::string_view text, char fill, std::size_t width);
std::string PadRight(std::string_view text, char fill, std::size_t width);

// Digits of a non-negative value, zero-padded on the left to `width`.
std::string DecimalField(int value, std::size_t width);
// "1" for true, "0" for false.
std::string FlagField(bool value);
// True exactly when the byte is "1".
bool ReadFlag(char byte);

// ASCII a-z to A-Z; every other byte untouched.
std::string UpperCase(std::string_view text);

// Removes blanks (bytes of value 32 or less) at both ends.
std::string_view Trim(std::string_view text);

// Strict integer conversion; throws Error("\"<text>\" is an invalid integer").
std::int32_t StrToIntStrict(std::string_view text);

}  // namespace ventrel
