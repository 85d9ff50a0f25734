#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cli/printable.h"
#include "codec/settings.h"
#include "codec/values.h"

namespace ventrel::cli {

// The nine values one per line, with the window's labels and list texts.
std::string SettingsText(const RepeaterSettings& settings);
// One JSON object with the fields of RepeaterSettings, in carrying order; invisible characters
// of the callsign escaped.
std::string SettingsJson(const RepeaterSettings& settings);

// The text without the pad spaces after its last character.
std::string_view Unpadded(std::string_view text);

// The callsign as the window's box shows it: bytes taken as Latin-1, the pad spaces of a
// settings file left off. Always valid UTF-8.
std::string CallsignText(std::string_view callsign);

// The nine values as the text output shows them: the window's label without its colon, and the
// value with its unit or list text.
struct FieldText {
  std::string label;
  std::string value;
};
std::array<FieldText, kBoardValues.size()> SettingsFields(const RepeaterSettings& settings);

// The label of a RepeaterSettings member ("intervaloMin" gives "Intervalo"); the name itself
// for one it does not know.
std::string FieldLabel(std::string_view field);

}  // namespace ventrel::cli
