/*
 * Checks the Morse encoder and decoder and the Explode splitter against tables of cases. Encoding
 * puts one space after each code and leaves just that space for a byte without one; decoding drops
 * tokens it does not know. kAllCharacters and kItuCodes are paired by index, so both must stay in
 * the order A to Z, then 0 to 9.
 */
#include "codec/morse.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "codec/fields.h"

namespace ventrel {
namespace {

using namespace std::string_literals;

const std::string kAllCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// ITU-R M.1677-1, written out independently of the codec's table.
const char* const kItuCodes[] = {
    ".-",    "-...",  "-.-.",  "-..",   ".",     "..-.",  "--.",   "....",  "..",
    ".---",  "-.-",   ".-..",  "--",    "-.",    "---",   ".--.",  "--.-",  ".-.",
    "...",   "-",     "..-",   "...-",  ".--",   "-..-",  "-.--",  "--..",  "-----",
    ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----."};

TEST(MorseTest, EveryCharacterHasItsItuCode) {
  for (std::size_t i = 0; i < kAllCharacters.size(); ++i) {
    const std::string character(1, kAllCharacters[i]);
    EXPECT_EQ(MorseEncode(character), std::string(kItuCodes[i]) + " ") << character;
    EXPECT_EQ(MorseDecode(kItuCodes[i]), character);
  }
}

struct EncodeCase {
  std::string callsign;
  std::string morse;
};

class MorseEncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(MorseEncodeTest, Encodes) { EXPECT_EQ(MorseEncode(GetParam().callsign), GetParam().morse); }

// The s suffix keeps the NUL byte inside the callsign, where it is encoded like any byte without a
// code and does not end the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, MorseEncodeTest,
    testing::Values(EncodeCase{"ab1", ".- -... .---- "}, EncodeCase{"A B", ".-  -... "},
                    EncodeCase{"", ""}, EncodeCase{"AB1CDE", ".- -... .---- -.-. -.. . "},
                    EncodeCase{"000000", "----- ----- ----- ----- ----- ----- "},
                    // No code: only the space stays, one per byte.
                    EncodeCase{"A/B-", ".-  -...  "}, EncodeCase{"\xc3\xa7", "  "},
                    EncodeCase{"a\0b"s, ".-  -... "}));

// A digit is the longest case, five signs and a space, so six of them give exactly 36 bytes.
TEST(MorseTest, SixCharactersAlwaysFitTheField) {
  EXPECT_EQ(MorseEncode("000000").size(), 36u);
  for (char c : kAllCharacters) EXPECT_LE(MorseEncode(std::string(6, c)).size(), 36u);
}

struct DecodeCase {
  std::string morse;
  std::string callsign;
};

class MorseDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(MorseDecodeTest, Decodes) { EXPECT_EQ(MorseDecode(GetParam().morse), GetParam().callsign); }

// Only a space separates codes: with a tab between them the whole text is one unknown token. A NUL
// ends the text, so the code after it is not decoded.
INSTANTIATE_TEST_SUITE_P(Cases, MorseDecodeTest,
                         testing::Values(DecodeCase{".- -... .----", "AB1"},
                                         DecodeCase{".-  -...", "AB"}, DecodeCase{"..--..", ""},
                                         DecodeCase{"", ""}, DecodeCase{".- ..--.. -...", "AB"},
                                         DecodeCase{" .- ", "A"}, DecodeCase{".-\t-...", ""},
                                         DecodeCase{"-----.", ""},
                                         DecodeCase{".- -...\0 -.-."s, "AB"}));

TEST(MorseTest, RoundTripGivesTheUpperCasedCallsign) {
  std::vector<std::string> callsigns;
  for (char c : kAllCharacters) callsigns.emplace_back(1, c);
  callsigns.push_back(kAllCharacters);
  callsigns.push_back("py2abc");
  callsigns.push_back("zz9zz9");
  for (const std::string& callsign : callsigns) {
    EXPECT_EQ(MorseDecode(Trim(MorseEncode(callsign))), UpperCase(callsign)) << callsign;
  }
}

// Decoding can be unique only if no two characters share a code; a shared one would leave fewer
// than 36 entries in the set.
TEST(MorseTest, CodesAreDistinct) {
  std::set<std::string> codes;
  for (char c : kAllCharacters) codes.insert(MorseEncode(std::string(1, c)));
  EXPECT_EQ(codes.size(), kAllCharacters.size());
}

struct ExplodeCase {
  std::string text;
  std::string separator;
  // Zero sets no limit, a positive number is the most tokens given, with the unsplit rest in the
  // last one, and a negative number yields none.
  int limit;
  std::vector<std::string> tokens;
};

class ExplodeTest : public testing::TestWithParam<ExplodeCase> {};

TEST_P(ExplodeTest, Splits) {
  const ExplodeCase& c = GetParam();
  EXPECT_EQ(Explode(c.text, c.separator, c.limit), c.tokens);
}

// In " a  b " the leading and the doubled separator give empty tokens, but the one at the end adds
// nothing; "a,," therefore gives "a" and one empty token. An empty separator leaves the text
// whole, and a NUL ends it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplodeTest,
    testing::Values(ExplodeCase{" a  b ", " ", 0, {"", "a", "", "b"}}, ExplodeCase{"", " ", 0, {}},
                    ExplodeCase{"abc", " ", -1, {}}, ExplodeCase{"a b", "", 0, {"a b"}},
                    ExplodeCase{"abc", ",", 0, {"abc"}}, ExplodeCase{"a,b,c", ",", 2, {"a", "b,c"}},
                    ExplodeCase{"a,b,c", ",", 1, {"a,b,c"}}, ExplodeCase{"a,b", ",", 5, {"a", "b"}},
                    ExplodeCase{"a,b,", ",", 0, {"a", "b"}}, ExplodeCase{"a,,", ",", 0, {"a", ""}},
                    ExplodeCase{",", ",", 0, {""}}, ExplodeCase{"a::b::", "::", 0, {"a", "b"}},
                    ExplodeCase{"a b\0c d"s, " ", 0, {"a", "b"}},
                    ExplodeCase{"\0a b"s, " ", 0, {}}));

}  // namespace
}  // namespace ventrel
