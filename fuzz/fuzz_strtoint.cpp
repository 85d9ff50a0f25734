#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/error.h"
#include "codec/fields.h"
#include "finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::int32_t value = ventrel::StrToIntStrict(text);
    FUZZ_CHECK(size <= 255);
    // Its plain decimal form converts back to the same value.
    FUZZ_CHECK(ventrel::StrToIntStrict(std::to_string(value)) == value);
    // A leading space or tab changes nothing while the text stays short enough.
    if (size < 255) FUZZ_CHECK(ventrel::StrToIntStrict("\t" + std::string(text)) == value);
  } catch (const ventrel::Error&) {
  }
  return 0;
}
