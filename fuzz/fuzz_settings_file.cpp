/*
 * Runs arbitrary bytes through the Base64 and settings-file decoders, then checks that encoding
 * and decoding restores them. Separate try blocks let the second decoder run after the first
 * throws.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/base64.h"
#include "codec/error.h"
#include "codec/settingsfile.h"
#include "finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const std::string record = ventrel::DecodeBase64Text(bytes);
    FUZZ_CHECK(!record.empty());
    FUZZ_CHECK(record.size() <= size * 3 / 4);
    (void)ventrel::ParseFileRecord(record);
  } catch (const ventrel::Error&) {
  }
  try {
    (void)ventrel::ParseFileRecord(ventrel::DecodeSettingsFile(bytes));
  } catch (const ventrel::Error&) {
  }
  // Empty input is left out because a decoded record must not be empty.
  if (size > 0) {
    FUZZ_CHECK(ventrel::DecodeBase64Text(ventrel::EncodeBase64Text(bytes)) == bytes);
  }
  return 0;
}
