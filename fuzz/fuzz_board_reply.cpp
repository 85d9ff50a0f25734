#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/error.h"
#include "codec/frames.h"
#include "codec/morse.h"
#include "finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  try {
    const ventrel::BoardReply parsed = ventrel::ParseBoardReply(reply);
    FUZZ_CHECK(size >= ventrel::kWriteFrameBytes);
    FUZZ_CHECK(parsed.morseText.size() <= ventrel::kMorseFieldBytes);
    // Whatever the board sent, the frame built from it reads back the same, as long as the
    // callsign still fits its field.
    if (ventrel::MorseEncode(parsed.settings.indicativo).size() <= ventrel::kMorseFieldBytes) {
      const std::string frame = ventrel::BuildWriteFrame(parsed.settings);
      FUZZ_CHECK(frame.size() == ventrel::kWriteFrameBytes);
      FUZZ_CHECK(ventrel::ParseBoardReply(frame).settings == parsed.settings);
    }
  } catch (const ventrel::Error&) {
  }
  return 0;
}
