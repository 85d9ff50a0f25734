#pragma once

#include <string>
#include <string_view>

#include "codec/settings.h"

namespace ventrel::cli {

// The nine values one per line, with the window's labels and list texts.
std::string SettingsText(const RepeaterSettings& settings);
// One JSON object with the fields of RepeaterSettings, in carrying order.
std::string SettingsJson(const RepeaterSettings& settings);

// The callsign as the window's box shows it: bytes taken as Latin-1, the pad spaces of a
// settings file left off. Always valid UTF-8.
std::string CallsignText(std::string_view callsign);

// A message box's text on one line: each run of line breaks becomes one space.
std::string OneLine(std::string_view message);

}  // namespace ventrel::cli
