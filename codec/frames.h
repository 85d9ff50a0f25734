#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "codec/settings.h"

namespace ventrel {

inline constexpr std::size_t kWriteFrameBytes = 51;
inline constexpr std::size_t kMorseFieldBytes = 36;
// A shorter reply means the board has nothing to return.
inline constexpr std::size_t kMinReplyBytes = 40;
inline constexpr std::string_view kReadRequest = "!";

// "}" + beacon + Morse field + the numbers; 51 bytes for a callsign of up to six characters.
std::string BuildWriteFrame(const RepeaterSettings& settings);
// The same frame around a Morse field given as it is (padded, never cut), so a field read from a
// board goes back byte for byte, pauses and all. The callsign of `settings` is not used.
std::string BuildWriteFrame(const RepeaterSettings& settings, std::string_view morseField);
// The frame between two double-quote bytes, as handed to send.exe.
std::string BuildSendArgument(const RepeaterSettings& settings);
std::string BuildSendArgument(std::string_view frame);

struct BoardReply {
  RepeaterSettings settings;  // indicativo is the decoded callsign, uncut
  std::string morseText;      // the trimmed Morse field, shown in the config box
  std::string morseField;     // the Morse field as the board gave it, blanks and all
};

// Parses a whole reply before anything is applied. Throws Error for a field that does not
// convert, or for a reply that ends before its last field.
BoardReply ParseBoardReply(std::string_view reply);

}  // namespace ventrel
