/*
 * Feeds arbitrary bytes to the Morse decoder and the Explode splitter and checks properties of
 * what they return. The same bytes then pick letters and digits for an encode and decode round
 * trip. An Error ends the run quietly, while a failed check aborts.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codec/error.h"
#include "codec/fields.h"
#include "codec/morse.h"
#include "finding.h"

namespace {

constexpr std::string_view kCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";

// Explode with no limit loses only the separators and one trailing separator.
void CheckExplode(std::string_view text, std::string_view separator) {
  const std::vector<std::string> tokens = ventrel::Explode(text, separator, 0);
  // Explode is expected to stop at the first NUL; without one, find gives npos and the whole text
  // stays.
  std::string_view whole = text.substr(0, text.find('\0'));
  if (separator.empty()) {
    FUZZ_CHECK(whole.empty() ? tokens.empty() : tokens.size() == 1 && tokens[0] == whole);
    return;
  }
  std::string joined;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) joined += separator;
    joined += tokens[i];
  }
  // For "a,b," the tokens may join to "a,b", which must equal the text once one separator is put
  // back.
  if (joined != whole) {
    FUZZ_CHECK(joined + std::string(separator) == whole);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::string callsign = ventrel::MorseDecode(text);
    for (char c : callsign) FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    CheckExplode(text, " ");
    if (size > 0) {
      // A first byte of 6 gives length 2: bytes 1 and 2 are the separator and the text starts at
      // byte 3.
      const std::size_t separatorLength = data[0] % 4;
      if (size > separatorLength) {
        CheckExplode(text.substr(1 + separatorLength), text.substr(1, separatorLength));
        // Runs from -2 to 253, so negative, zero and positive limits all occur.
        const int limit = static_cast<int>(data[0]) - 2;
        const std::vector<std::string> tokens = ventrel::Explode(text, ",", limit);
        if (limit > 0) FUZZ_CHECK(tokens.size() <= static_cast<std::size_t>(limit));
        if (limit < 0) FUZZ_CHECK(tokens.empty());
      }
    }

    // Round trip over letters and digits (either case).
    std::string plain;
    for (std::uint8_t byte : text) plain += kCharacters[byte % kCharacters.size()];
    const std::string morse = ventrel::MorseEncode(plain);
    FUZZ_CHECK(morse.size() <= 6 * plain.size());
    // Decoding yields capitals only, so the expected text is raised to upper case first.
    FUZZ_CHECK(ventrel::MorseDecode(ventrel::Trim(morse)) == ventrel::UpperCase(plain));
  } catch (const ventrel::Error&) {
  }
  return 0;
}
