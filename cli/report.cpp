/*
 * Turns RepeaterSettings into the text and JSON that a command shows. SettingsFields pairs labels
 * with formatted values, and both SettingsText and FieldLabel draw on it, so its order fixes the
 * order of the lines and the label lookup alike. SettingsJson reads the members directly and keeps
 * list choices as index numbers. Both outputs are escaped on the way out, the text value by value
 * and the JSON as a whole.
 */
#include "cli/report.h"

#include <nlohmann/json.hpp>
#include <span>

#include "cli/printable.h"
#include "cli/window_values.h"

namespace ventrel::cli {

namespace {

std::string YesNo(bool value) { return value ? "sim" : "não"; }

// An index outside its list is shown as the number it is.
std::string Entry(std::span<const std::string_view> entries, int index) {
  const std::string_view text = EntryText(entries, index);
  return text.empty() ? std::to_string(index) : std::string(text);
}

std::string Amount(int value, std::string_view unit) {
  return std::to_string(value) + " " + std::string(unit);
}

std::string Line(const FieldText& field) {
  std::string line = field.label + ":";
  if (!field.value.empty()) {
    line += ' ';
    line += Printable(field.value);
  }
  line += '\n';
  return line;
}

std::string Label(std::string_view label) {
  // Cuts at the last colon; without one, find_last_of returns npos and substr keeps the whole
  // label.
  return std::string(label.substr(0, label.find_last_of(':')));
}

}  // namespace

std::array<FieldText, 9> SettingsFields(const RepeaterSettings& s) {
  return {{
      {std::string(kBeaconCaption), YesNo(s.beaconAtivo)},
      {Label(kCallsignLabel), CallsignText(s.indicativo)},
      {Label(kIntervaloLabel), Amount(s.intervaloMin, kMinutesUnit)},
      {Label(kToneLabel), Entry(kToneEntries, s.tonalidadeCW)},
      {Label(kSpeedLabel), Entry(kSpeedEntries, s.velocidadeCW)},
      {Label(kBeepLabel), Entry(kBeepEntries, s.beep)},
      {Label(kTotLabel), Amount(s.totSeg, kSecondsUnit)},
      {std::string(kRotatingCaption), YesNo(s.beepRotativo)},
      {Label(kRabichoLabel), Amount(s.rabichoMs, kMillisecondsUnit)},
  }};
}

std::string CallsignText(std::string_view callsign) {
  const std::size_t end = callsign.find_last_not_of(' ');
  callsign = end == std::string_view::npos ? std::string_view() : callsign.substr(0, end + 1);
  std::string text;
  for (const char c : callsign) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      // Latin-1 codes equal the first 256 Unicode code points, so two UTF-8 bytes are enough: 0xC7
      // becomes 0xC3 0x87.
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string FieldLabel(std::string_view field) {
  // Must keep the order of SettingsFields, since the index found here picks the label there.
  // Default settings do for that call because only the labels are read.
  constexpr std::array<std::string_view, 9> kFields = {
      "beaconAtivo", "indicativo", "intervaloMin", "tonalidadeCW", "velocidadeCW",
      "beep",        "totSeg",     "beepRotativo", "rabichoMs"};
  const std::array<FieldText, 9> labels = SettingsFields(RepeaterSettings{});
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (kFields[i] == field) return labels[i].label;
  return std::string(field);
}

std::string SettingsText(const RepeaterSettings& s) {
  std::string text;
  for (const FieldText& field : SettingsFields(s)) text += Line(field);
  return text;
}

std::string SettingsJson(const RepeaterSettings& s) {
  // The ordered variant keeps the keys as inserted; the plain json type would sort them by name.
  nlohmann::ordered_json json;
  json["beaconAtivo"] = s.beaconAtivo;
  json["indicativo"] = CallsignText(s.indicativo);
  json["intervaloMin"] = s.intervaloMin;
  json["tonalidadeCW"] = s.tonalidadeCW;
  json["velocidadeCW"] = s.velocidadeCW;
  json["beep"] = s.beep;
  json["totSeg"] = s.totSeg;
  json["beepRotativo"] = s.beepRotativo;
  json["rabichoMs"] = s.rabichoMs;
  return JsonWithInvisibleEscaped(json.dump(2)) + "\n";
}

std::string OneLine(std::string_view message) {
  std::string line;
  // A break is only remembered, and its space is added when the next character arrives, so breaks
  // at either end leave nothing: "a\r\nb\n" gives "a b".
  bool inBreak = false;
  for (const char c : message) {
    if (c == '\n' || c == '\r') {
      inBreak = true;
      continue;
    }
    if (inBreak && !line.empty()) line += ' ';
    inBreak = false;
    line += c;
  }
  return line;
}

}  // namespace ventrel::cli
