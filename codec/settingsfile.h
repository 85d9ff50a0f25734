#pragma once

#include <cstddef>
#include <filesystem>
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

std::string EncodeBase64Text(std::string_view text);
// Lenient reading: skips foreign bytes, stops at the first "=". Throws
// Error("Invalid stream operation") when nothing decodes.
std::string DecodeBase64Text(std::string_view text);

// The record text of a settings file's bytes: trimmed, then decoded.
std::string DecodeSettingsFile(std::string_view fileBytes);

// Replaces `path` with `text` in one step; the old file survives any failure.
// Throws Error("Unable to create file \"<path>\": <reason>").
void WriteTextFile(std::string_view text, const std::filesystem::path& path);
// Throws Error("Unable to open file \"<path>\": <reason>").
std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace ventrel
