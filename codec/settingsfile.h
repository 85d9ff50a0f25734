#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "codec/settings.h"

namespace ventrel {

inline constexpr std::size_t kFileRecordBytes = 20;

// The 20-byte record: flag, callsign padded to six, the numbers.
std::string BuildFileRecord(const RepeaterSettings& settings);
// Parses a whole record (the callsign as stored, pad spaces included). Throws Error for a field
// that does not convert, or for a record shorter than 20 bytes.
RepeaterSettings ParseFileRecord(std::string_view record);

// The record text of a settings file's bytes: trimmed, then decoded.
std::string DecodeSettingsFile(std::string_view fileBytes);

}  // namespace ventrel
