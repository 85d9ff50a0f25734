/*
 * Writes the fixed-width fields and reads their numbers back. Widths are minimums: a value with
 * more digits is kept whole and moves what follows it, so callers keep values within their width.
 * The integer conversion goes through blanks, sign, base prefix and leading zeros before the
 * digits, and each failure quotes the whole text it was given.
 */
#include "codec/fields.h"

#include <cstdint>
#include <string>

#include "codec/error.h"

namespace ventrel {

std::string PadLeft(std::string_view text, char fill, std::size_t width) {
  std::string result;
  // The sizes are unsigned, so without this test the subtraction would wrap for a longer text.
  if (text.size() < width) result.assign(width - text.size(), fill);
  result.append(text);
  return result;
}

std::string PadRight(std::string_view text, char fill, std::size_t width) {
  std::string result(text);
  if (result.size() < width) result.append(width - result.size(), fill);
  return result;
}

std::string DecimalField(int value, std::size_t width) {
  // 7 in width 2 gives "07"; 1500 in width 3 stays "1500".
  return PadLeft(std::to_string(value), '0', width);
}

std::string FlagField(bool value) { return value ? "1" : "0"; }

bool ReadFlag(char byte) { return byte == '1'; }

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

namespace {

// Without the cast, bytes above 127 would be negative where char is signed and would count as
// blanks.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Above every base in use, so the caller's one comparison with the base rejects it.
  return 99;
}

[[noreturn]] void ThrowInvalidInteger(std::string_view text) {
  std::string message = "\"";
  message.append(text);
  message.append("\" is an invalid integer");
  throw Error(message);
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::int32_t StrToIntStrict(std::string_view text) {
  if (text.size() > 255) ThrowInvalidInteger(text);

  // The number ends at a zero byte; what follows it is never looked at.
  std::string_view s = text.substr(0, text.find('\0'));
  std::size_t pos = 0;
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;

  bool negative = false;
  if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) {
    negative = s[pos] == '-';
    ++pos;
  }

  unsigned base = 10;
  if (pos < s.size()) {
    switch (s[pos]) {
      case '$':
      case 'x':
      case 'X':
        base = 16;
        ++pos;
        break;
      case '&':
        base = 8;
        ++pos;
        break;
      case '%':
        base = 2;
        ++pos;
        break;
      case '0':
        // The prefix counts only with something after it: "0x1F" is 31, while a bare "0x" stays
        // decimal and fails at the "x".
        if (pos + 2 < s.size() && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
          base = 16;
          pos += 2;
        }
        break;
      default:
        break;
    }
  }

  while (pos + 1 < s.size() && s[pos] == '0') ++pos;
  // The loop above leaves the last zero in place, so "000" reads as 0. Empty text, a lone sign and
  // a lone "$" have nothing left and fail here.
  if (pos >= s.size()) ThrowInvalidInteger(text);

  // Decimal is bounded by the signed range; other bases by the unsigned 32-bit pattern.
  const std::uint64_t limit =
      base == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
  std::uint64_t magnitude = 0;
  for (; pos < s.size(); ++pos) {
    const int digit = DigitValue(s[pos]);
    // Blanks are skipped only in front, so " 5" converts and "5 " fails here.
    if (digit >= static_cast<int>(base)) ThrowInvalidInteger(text);
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    // Testing after each digit keeps the magnitude within 32 bits before the next multiplication,
    // so the 64-bit value cannot overflow however long the text is.
    if (magnitude > limit) ThrowInvalidInteger(text);
  }

  // Modular 32-bit arithmetic: "$FFFFFFFF" reads as -1, "-$FFFFFFFF" as 1.
  std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
  if (negative) pattern = 0u - pattern;
  return static_cast<std::int32_t>(pattern);
}

}  // namespace ventrel
