/*
 * Translates callsigns to and from Morse through one table, searched from the front in both
 * directions. The space written after each code is what decoding splits at. The way back can lose
 * characters: "A@B" encodes as ".-  -... ", whose empty middle token matches no code, so it
 * decodes as "AB".
 */
#include "codec/morse.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "codec/fields.h"

namespace ventrel {

namespace {

struct MorseCode {
  char character;
  std::string_view code;
};

// International Morse code (ITU-R M.1677-1), letters and digits only.
constexpr std::array<MorseCode, 36> kMorseTable{{
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},     {'F', "..-."},
    {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},  {'K', "-.-"},   {'L', ".-.."},
    {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},
    {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},
    {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
    {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."},
}};

std::string_view CodeOf(char c) {
  for (const MorseCode& entry : kMorseTable) {
    if (entry.character == c) return entry.code;
  }
  // No entry has an empty code, so an empty result can only mean that the character is not in the
  // table.
  return {};
}

}  // namespace

// The table holds capitals only, so the byte is upper-cased first, as in MorseEncode.
bool HasMorseCode(char c) { return !CodeOf(UpperCase(std::string_view(&c, 1)).front()).empty(); }

std::string MorseEncode(std::string_view callsign) {
  std::string result;
  for (char c : UpperCase(callsign)) {
    // Bytes without a code still leave their space, so the board sees the gap.
    result.append(CodeOf(c));
    result.push_back(' ');
  }
  return result;
}

std::string MorseDecode(std::string_view text) {
  std::string result;
  for (const std::string& token : Explode(text, " ", 0)) {
    for (const MorseCode& entry : kMorseTable) {
      if (entry.code == token) {
        result.push_back(entry.character);
        break;
      }
    }
  }
  return result;
}

std::vector<std::string> Explode(std::string_view text, std::string_view separator, int limit) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> tokens;
  // A negative limit gives no tokens, just as an empty text does.
  if (text.empty() || limit < 0) return tokens;
  // An empty separator would be found at once at every position and the loop would never advance,
  // so the whole text becomes one token.
  if (separator.empty()) {
    tokens.emplace_back(text);
    return tokens;
  }
  std::size_t pos = 0;
  while (pos != text.size()) {
    std::size_t end = text.find(separator, pos);
    // The last token allowed takes all the rest, separators included: "a b c" with limit 2 gives
    // "a" and "b c".
    const bool last = limit > 0 && tokens.size() + 1 == static_cast<std::size_t>(limit);
    if (end == std::string_view::npos || last) end = text.size();
    tokens.emplace_back(text.substr(pos, end - pos));
    pos = end;
    // Stepping over a separator that ends the text also ends the loop, so it adds no empty token,
    // while two in a row do give one between them.
    if (pos != text.size()) pos += separator.size();
  }
  return tokens;
}

}  // namespace ventrel
