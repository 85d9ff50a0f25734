/*
 * Turns bytes into Base64 text and back, with one alphabet string behind both directions: encoding
 * indexes it, and decoding looks bytes up in a reverse table built from it at compile time.
 * Decoding first gathers the six-bit values and only then regroups them by four, so a skipped byte
 * such as a line break may fall in the middle of a group.
 */
#include "codec/base64.h"

#include <array>
#include <string>
#include <string_view>

#include "codec/error.h"

namespace ventrel {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  // Zero cannot mark a foreign byte, since it is the value of "A".
  for (int& entry : table) entry = -1;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 256> kDecodeTable = MakeDecodeTable();

}  // namespace

std::string EncodeBase64Text(std::string_view text) {
  std::string out;
  // Four characters for each three bytes begun: 20 bytes give 22 / 3 * 4 = 28.
  out.reserve((text.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= text.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(text[i]) << 16 |
                       static_cast<unsigned char>(text[i + 1]) << 8 |
                       static_cast<unsigned char>(text[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  // One byte left gives two characters and "==", two give three and "=". The bits missing from the
  // last character stay zero.
  const std::size_t rest = text.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(text[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(text[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string DecodeBase64Text(std::string_view text) {
  // Only alphabet characters up to the first "=" count; everything else is skipped.
  std::string sextets;
  bool padded = false;
  for (char c : text) {
    if (c == '=') {
      padded = true;
      break;
    }
    // The cast keeps the index within 0 to 255 where char is signed.
    const int value = kDecodeTable[static_cast<unsigned char>(c)];
    if (value >= 0) sextets += static_cast<char>(value);
  }

  std::string out;
  std::size_t i = 0;
  for (; i + 4 <= sextets.size(); i += 4) {
    const unsigned v =
        static_cast<unsigned>(sextets[i]) << 18 | static_cast<unsigned>(sextets[i + 1]) << 12 |
        static_cast<unsigned>(sextets[i + 2]) << 6 | static_cast<unsigned>(sextets[i + 3]);
    out += static_cast<char>(v >> 16 & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
  }
  // An unpadded tail of two or three characters is dropped, as the stored files never have one.
  const std::size_t rest = sextets.size() - i;
  // Two values hold 12 bits, enough for one byte, and three hold 18, enough for two; a single
  // value holds no whole byte and is dropped even when padded.
  if (padded && rest >= 2) {
    unsigned v = static_cast<unsigned>(sextets[i]) << 18 | static_cast<unsigned>(sextets[i + 1])
                                                               << 12;
    if (rest == 3) v |= static_cast<unsigned>(sextets[i + 2]) << 6;
    out += static_cast<char>(v >> 16 & 0xFF);
    if (rest == 3) out += static_cast<char>(v >> 8 & 0xFF);
  }

  // Empty input ends here too, so the encoding of an empty text does not read back.
  if (out.empty()) throw Error("Invalid stream operation");
  return out;
}

}  // namespace ventrel
