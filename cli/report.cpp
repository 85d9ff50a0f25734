#include "cli/report.h"

#include <nlohmann/json.hpp>
#include <span>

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
  return std::string(label.substr(0, label.find_last_of(':')));
}

// Length of the UTF-8 sequence that starts at `at`, or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned minimum = 0;
  unsigned value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  // The C1 controls, which some terminals obey as escapes.
  if (value <= 0x9F) return 0;
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  switch (byte) {
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
  }
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[i++];
      continue;
    }
    const std::size_t length = byte >= 0x80 ? Utf8Length(text, i) : 0;
    if (length == 0) {
      AppendEscaped(out, byte);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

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
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string FieldLabel(std::string_view field) {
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
  return json.dump(2) + "\n";
}

std::string OneLine(std::string_view message) {
  std::string line;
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
