// What text output escapes, and how, and that JSON keeps its values while escaping the same.
#include "cli/printable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ventrel::cli {
namespace {

// A code point in UTF-8.
std::string U8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

struct Case {
  std::string text;
  std::string shown;
};

std::vector<Case> Cases() {
  return {
      {"PY2XYZ 1.200 Hz", "PY2XYZ 1.200 Hz"},
      {"Cadência ação \xe2\x82\xac", "Cadência ação \xe2\x82\xac"},
      // Control bytes and DEL, as before.
      {std::string("\x1b[2J\x07\0\x7f", 7), "\\x1b[2J\\x07\\x00\\x7f"},
      {"a\tb\nc\r", "a\\tb\\nc\\r"},
      // C1 controls, up to the no-break space, which shows.
      {U8(0x80) + U8(0x9B) + U8(0x9F) + U8(0xA0), "\\u0080\\u009b\\u009f" + U8(0xA0)},
      {"in" + U8(0xAD) + "visible", "in\\u00advisible"},
      // Bidirectional controls and the characters beside them.
      {"PY" + U8(0x202E) + "2XYZ", "PY\\u202e2XYZ"},
      {U8(0x2027) + U8(0x2028) + U8(0x2029) + U8(0x202A) + U8(0x202F),
       U8(0x2027) + "\\u2028\\u2029\\u202a" + U8(0x202F)},
      {U8(0x200A) + U8(0x200B) + U8(0x200E) + U8(0x200F) + U8(0x2010),
       U8(0x200A) + "\\u200b\\u200e\\u200f" + U8(0x2010)},
      {U8(0x205F) + U8(0x2060) + U8(0x2064) + U8(0x2066) + U8(0x2069) + U8(0x206F) + U8(0x2070),
       U8(0x205F) + "\\u2060\\u2064\\u2066\\u2069\\u206f" + U8(0x2070)},
      {U8(0x061B) + U8(0x061C) + U8(0x180E) + U8(0xFEFF) + U8(0xFFFB) + U8(0xFFFC),
       U8(0x061B) + "\\u061c\\u180e\\ufeff\\ufffb" + U8(0xFFFC)},
      // Past U+FFFF: tags are escaped, a picture shows.
      {U8(0xE0001) + U8(0xE0041) + U8(0x1F4FB), "\\U000e0001\\U000e0041" + U8(0x1F4FB)},
      // Not UTF-8: a lone continuation, a cut sequence, an overlong form, a surrogate.
      {"\x80", "\\x80"},
      {"a\xe2\x80", "a\\xe2\\x80"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      // The bytes of U+202E with a bad last byte are not the character.
      {"\xe2\x80" + U8(0x202E), "\\xe2\\x80\\u202e"},
      // A backslash is doubled, so that typed escapes are not taken for escaped bytes.
      {"\\x1bAB", "\\\\x1bAB"},
      {"\x1b"
       "AB",
       "\\x1bAB"},
      {"\\u202e\\", "\\\\u202e\\\\"},
      {"\\" + U8(0x202E), "\\\\\\u202e"},
  };
}

TEST(Printable, EscapesControlsInvisibleCharactersAndBadBytes) {
  for (const Case& c : Cases()) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

// No two texts show alike: each one reads back to the text it came from.
TEST(Printable, CanBeReadBackOneWay) {
  std::vector<std::string> shown;
  for (const Case& c : Cases()) shown.push_back(Printable(c.text));
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
}

// A message line passes through ControlsEscaped after its pieces went through Printable: that
// changes nothing, and leaves nothing that acts on a terminal in text that was not escaped.
TEST(ControlsEscaped, LeavesPrintableTextAndBackslashesAsTheyAre) {
  for (const Case& c : Cases()) EXPECT_EQ(ControlsEscaped(c.shown), c.shown) << c.shown;
  EXPECT_EQ(ControlsEscaped("C:\\pasta\x1b" + U8(0x202E)), "C:\\pasta\\x1b\\u202e");
}

TEST(PrintablePath, EscapesANameButNotTheSeparator) {
#ifdef _WIN32
  EXPECT_EQ(PrintablePath("C:\\Usuarios\\radio\\a\x1b.rpcfg"), "C:\\Usuarios\\radio\\a\\x1b.rpcfg");
#else
  EXPECT_EQ(PrintablePath("/home/radio/a\\x1b.rpcfg"), "/home/radio/a\\\\x1b.rpcfg");
  EXPECT_EQ(PrintablePath("/home/radio/a\x1b.rpcfg"), "/home/radio/a\\x1b.rpcfg");
#endif
}

TEST(JsonWithInvisibleEscaped, EscapesAsJsonDoes) {
  const std::vector<Case> cases = {
      {"{\"a\": \"PY" + U8(0x202E) + "2\"}", "{\"a\": \"PY\\u202e2\"}"},
      {"[\"" + U8(0x9B) + U8(0xAD) + "\x7f\"]", "[\"\\u009b\\u00ad\\u007f\"]"},
      {"[\"" + U8(0xE0041) + "\"]", "[\"\\udb40\\udc41\"]"},
      {"[\"Cadência \\u001b " + U8(0x1F4FB) + "\"]", "[\"Cadência \\u001b " + U8(0x1F4FB) + "\"]"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonWithInvisibleEscaped(c.text), c.shown) << c.shown;
}

TEST(JsonWithInvisibleEscaped, KeepsTheValues) {
  std::string value = "ção\x1b\x7f";
  for (const char32_t c :
       {0x80, 0x9F, 0xAD, 0x061C, 0x200B, 0x2028, 0x202E, 0x2066, 0xFEFF, 0xE0001, 0xE007F})
    value += U8(c);
  const nlohmann::json json = {{"indicativo", value}};
  const std::string escaped = JsonWithInvisibleEscaped(json.dump(2));
  // Nothing left that a terminal would act on, but the line breaks between the fields.
  std::string lines = escaped;
  std::replace(lines.begin(), lines.end(), '\n', ' ');
  EXPECT_EQ(ControlsEscaped(lines), lines);
  EXPECT_EQ(nlohmann::json::parse(escaped).at("indicativo").get<std::string>(), value);
}

}  // namespace
}  // namespace ventrel::cli
