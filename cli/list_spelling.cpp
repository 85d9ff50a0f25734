#include "cli/list_spelling.h"

#include <cstddef>

namespace ventrel::cli {

namespace {

// U+00C0 to U+00FF without their accent, in lower case; 0 for the two signs among them.
constexpr char kLatin1Letters[] =
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyts"
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";

// Stands for a byte that starts no valid UTF-8 sequence: no character, kept as it is.
constexpr char32_t kNoCharacter = 0x110000;

// The code point at `at` of UTF-8 `text` and its length.
std::pair<char32_t, std::size_t> CodePoint(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF8   ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
  if (length == 0 || at + length > text.size()) return {kNoCharacter, 1};
  char32_t point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {kNoCharacter, 1};
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  return {point, length};
}

bool IsCombiningMark(char32_t point) { return point >= 0x300 && point <= 0x36F; }
bool IsSpace(char32_t point) { return point == ' ' || point == '\t' || point == 0xA0; }

// Digits, or digits grouped by thousands with dots ("1.000"), as a number; none for anything
// else.
std::optional<long long> GroupedNumber(std::string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  const std::size_t firstDot = text.find('.');
  long long number = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Past the first group, a dot stands before every third digit, and only there.
    const bool dotHere =
        firstDot != std::string_view::npos && i > firstDot && (i - firstDot) % 4 == 0;
    if (i == firstDot || dotHere) {
      if (c != '.' || i == 0 || firstDot > 3) return std::nullopt;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (firstDot != std::string_view::npos && (text.size() - firstDot) % 4 != 0) return std::nullopt;
  return number;
}

// A typed number, with its unit or without: "700", "700hz", "1.000 Hz" as a key gives them.
std::optional<long long> TypedNumber(std::string key, std::string_view unit) {
  if (!unit.empty() && key.ends_with(unit)) key.resize(key.size() - unit.size());
  return GroupedNumber(key);
}

}  // namespace

std::optional<long long> EntryNumber(std::string_view entry) {
  return GroupedNumber(entry.substr(0, entry.find(' ')));
}

std::string SpellingKey(std::string_view text) {
  std::string key;
  for (std::size_t at = 0; at < text.size();) {
    const auto [point, length] = CodePoint(text, at);
    if (point >= 'A' && point <= 'Z') {
      key += static_cast<char>(point - 'A' + 'a');
    } else if (point >= 0xC0 && point <= 0xFF && kLatin1Letters[point - 0xC0] != '\0') {
      key += kLatin1Letters[point - 0xC0];
    } else if (!IsCombiningMark(point) && !IsSpace(point)) {
      key += text.substr(at, length);
    }
    at += length;
  }
  return key;
}

std::optional<int> FindListEntry(std::string_view typed, const BoardValue& value) {
  const std::string key = SpellingKey(typed);
  for (std::size_t i = 0; i < value.entries.size(); ++i)
    if (SpellingKey(value.entries[i]) == key) return static_cast<int>(i);
  for (std::size_t i = 0; i < value.entries.size(); ++i) {
    const std::string_view entry = value.entries[i];
    const std::optional<long long> number = EntryNumber(entry);
    const std::size_t space = entry.find(' ');
    const std::string unit =
        space == std::string_view::npos ? std::string() : SpellingKey(entry.substr(space));
    if (number && TypedNumber(key, unit) == number) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace ventrel::cli
