/*
 * Checks that the characters of a callsign without a Morse code are found and named to the user.
 * The encoder is the reference for single bytes; a table then pairs callsigns with the distinct
 * characters found, in order of appearance, and with the Portuguese note made from them. Spaces at
 * the end count as padding, while a space before or between characters is a pause.
 */
#include "codec/morse_pauses.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "codec/morse.h"

namespace ventrel {
namespace {

using namespace std::string_literals;

// What the encoder itself does with each byte is the rule: a byte with a code gives more than
// its space.
TEST(MorsePausesTest, HasMorseCodeIsWhatTheEncoderKeys) {
  // The counter is an int because a char could not reach 256 and the loop would never end.
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    EXPECT_EQ(HasMorseCode(c), MorseEncode(std::string(1, c)) != " ") << byte;
  }
}

struct PauseCase {
  std::string callsign;
  std::string without;
  std::optional<std::string> note;
};

TEST(MorsePausesTest, NamesEachCharacterWithoutCodeOnce) {
  const std::string one = " não tem código Morse; a placa envia uma pausa no lugar.";
  const std::string many = " não têm código Morse; a placa envia uma pausa no lugar de cada um.";
  const PauseCase cases[] = {
      {"", "", std::nullopt},
      {"PY2abc", "", std::nullopt},
      {"AB1   ", "", std::nullopt},  // the record's padding
      {"      ", "", std::nullopt},
      {"@#Z", "@#", "Indicativo \"@#Z\": \"@\", \"#\""s + many},
      {"A@B@", "@", "Indicativo \"A@B@\": \"@\""s + one},
      {"A B   ", " ", "Indicativo \"A B\": \" \""s + one},
      {" A", " ", "Indicativo \" A\": \" \""s + one},
      {"PY/2-", "/-", "Indicativo \"PY/2-\": \"/\", \"-\""s + many},
      {"\xE7\x41", "\xE7", "Indicativo \"<E7>A\": \"<E7>\""s + one},
      {"A\x1b"s, "\x1b", "Indicativo \"A<1B>\": \"<1B>\""s + one},
  };
  // Bytes outside printable ASCII as the caller chooses to show them.
  const CallsignShown shown = [](std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
      // Plain char may be signed: without the cast 0xE7 could be negative and index kHex out of
      // bounds. As 231 it gives 14 and 7, hence <E7>.
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7F) {
        text += c;
      } else {
        static const char kHex[] = "0123456789ABCDEF";
        text += "<"s + kHex[byte >> 4] + kHex[byte & 15] + ">";
      }
    }
    return text;
  };
  for (const PauseCase& c : cases) {
    EXPECT_EQ(CharactersWithoutMorse(c.callsign), c.without) << c.callsign;
    EXPECT_EQ(MorsePauseNote(c.callsign, shown), c.note) << c.callsign;
  }
}

}  // namespace
}  // namespace ventrel
