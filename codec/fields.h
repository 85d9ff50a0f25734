#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ventrel {

// The text of the fields that frames and records are made of, and the strict conversion that
// reads their numbers back.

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
