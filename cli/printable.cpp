#include "cli/printable.h"

#include <cstdint>

namespace ventrel::cli {

namespace {

constexpr char kHex[] = "0123456789abcdef";

struct Range {
  char32_t first;
  char32_t last;
};

// Characters a terminal or a bidirectional renderer acts on without showing them. The format
// characters that are drawn (the Arabic and Syriac number signs) are left out.
constexpr Range kInvisible[] = {
    {0x0080, 0x009F},    // C1 controls, which some terminals obey as escapes
    {0x00AD, 0x00AD},    // soft hyphen
    {0x061C, 0x061C},    // Arabic letter mark
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero-width space and joiners, left-to-right and right-to-left marks
    {0x2028, 0x202E},    // line and paragraph separators, bidirectional embeddings and overrides
    {0x2060, 0x206F},    // word joiner, invisible operators, bidirectional isolates
    {0xFEFF, 0xFEFF},    // zero-width no-break space (byte order mark)
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0001, 0xE0001},  // language tag
    {0xE0020, 0xE007F},  // tag characters
};

bool IsInvisible(char32_t c) {
  for (const Range& range : kInvisible)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

struct Decoded {
  std::size_t length = 0;  // 0: the bytes at that place are not UTF-8
  char32_t character = 0;
};

// The UTF-8 sequence that starts at `at`, which holds a byte of 0x80 or above.
Decoded DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t minimum = 0;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
    value = lead & 0x07;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {length, value};
}

void AppendHex(std::string& out, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0x0F];
}

void AppendEscapedByte(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      out += "\\x";
      AppendHex(out, byte, 2);
  }
}

void AppendEscapedCharacter(std::string& out, char32_t c) {
  if (c <= 0xFFFF) {
    out += "\\u";
    AppendHex(out, c, 4);
  } else {
    out += "\\U";
    AppendHex(out, c, 8);
  }
}

// JSON has only four-digit escapes: a character past U+FFFF is its UTF-16 surrogate pair.
void AppendJsonEscape(std::string& out, char32_t c) {
  if (c <= 0xFFFF) {
    out += "\\u";
    AppendHex(out, c, 4);
    return;
  }
  const char32_t offset = c - 0x10000;
  out += "\\u";
  AppendHex(out, 0xD800 + (offset >> 10), 4);
  out += "\\u";
  AppendHex(out, 0xDC00 + (offset & 0x3FF), 4);
}

// With `backslashes`, a backslash of the text is doubled, so that no escape can be read as the
// same characters typed, as ls -b and printf %q write them.
std::string Escaped(std::string_view text, bool backslashes) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\' && backslashes) {
      out += "\\\\";
      ++i;
      continue;
    }
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[i++];
      continue;
    }
    const Decoded decoded = byte >= 0x80 ? DecodeUtf8(text, i) : Decoded{};
    if (decoded.length == 0) {
      AppendEscapedByte(out, byte);
      ++i;
    } else if (IsInvisible(decoded.character)) {
      AppendEscapedCharacter(out, decoded.character);
      i += decoded.length;
    } else {
      out.append(text.substr(i, decoded.length));
      i += decoded.length;
    }
  }
  return out;
}

}  // namespace

std::string Printable(std::string_view text) { return Escaped(text, true); }

std::string ControlsEscaped(std::string_view text) { return Escaped(text, false); }

std::string JsonWithInvisibleEscaped(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size();) {
    const auto byte = static_cast<unsigned char>(json[i]);
    if (byte == 0x7F) {
      AppendJsonEscape(out, byte);
      ++i;
      continue;
    }
    // The structure of JSON is ASCII: these characters can only stand inside its strings.
    const Decoded decoded = byte >= 0x80 ? DecodeUtf8(json, i) : Decoded{};
    if (decoded.length != 0 && IsInvisible(decoded.character)) {
      AppendJsonEscape(out, decoded.character);
      i += decoded.length;
      continue;
    }
    const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
    out.append(json.substr(i, length));
    i += length;
  }
  return out;
}

std::string OneLine(std::string_view message) {
  std::string line;
  bool inBreak = false;
  for (const char c : message) {
    if (c == '\n' || c == '\r') {
      inBreak = true;
      continue;
    }
    if (inBreak && !line.empty()) line += ' ';
    inBreak = false;
    line += c;
  }
  return line;
}

}  // namespace ventrel::cli
