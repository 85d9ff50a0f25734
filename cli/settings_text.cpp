/*
 * Builds the text and JSON forms of the settings by walking kBoardValues, whose entries point to
 * the RepeaterSettings members they stand for. The table's order is therefore the order of the
 * output, and Kind decides which member pointer may be followed. SettingsText goes through
 * SettingsFields and Line, while SettingsJson reads the members itself and keeps list choices as
 * index numbers.
 */
#include "cli/settings_text.h"

#include <nlohmann/json.hpp>

#include "cli/printable.h"
#include "codec/values.h"

namespace ventrel::cli {

namespace {

std::string YesNo(bool value) { return value ? "sim" : "não"; }

// An index outside its list is shown as the number it is.
std::string Entry(const BoardValue& value, int index) {
  const std::string_view text = value.EntryText(index);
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

std::string ValueText(const BoardValue& value, const RepeaterSettings& s) {
  switch (value.Kind()) {
    case ValueKind::kSwitch:
      return YesNo(s.*value.flag);
    case ValueKind::kText:
      return CallsignText(s.*value.text);
    case ValueKind::kNumber:
      return Amount(s.*value.number, value.unit);
    case ValueKind::kList:
      // A list value also lives in `number`, as an index, and leaves the switch to be looked up by
      // Entry.
      break;
  }
  return Entry(value, s.*value.number);
}

}  // namespace

std::array<FieldText, kBoardValues.size()> SettingsFields(const RepeaterSettings& s) {
  std::array<FieldText, kBoardValues.size()> fields;
  for (std::size_t i = 0; i < kBoardValues.size(); ++i)
    fields[i] = {std::string(kBoardValues[i]->Label()), ValueText(*kBoardValues[i], s)};
  return fields;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Unpadded(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string CallsignText(std::string_view callsign) {
  std::string text;
  for (const char c : Unpadded(callsign)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      // The top two bits go into the first byte and the low six into the second: 0xE9 becomes 0xC3
      // 0xA9.
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string FieldLabel(std::string_view field) {
  for (const BoardValue* value : kBoardValues)
    if (value->field == field) return std::string(value->Label());
  return std::string(field);
}

std::string SettingsText(const RepeaterSettings& s) {
  std::string text;
  for (const FieldText& field : SettingsFields(s)) text += Line(field);
  return text;
}

std::string SettingsJson(const RepeaterSettings& s) {
  nlohmann::ordered_json json;
  for (const BoardValue* value : kBoardValues) {
    // This access inserts the key, and ordered_json keeps insertion order. The reference is used
    // only within this pass, since the next insertion may move the elements.
    nlohmann::ordered_json& field = json[std::string(value->field)];
    if (value->Kind() == ValueKind::kSwitch)
      field = s.*value->flag;
    else if (value->Kind() == ValueKind::kText)
      field = CallsignText(s.*value->text);
    else
      field = s.*value->number;
  }
  return JsonWithInvisibleEscaped(json.dump(2)) + "\n";
}

}  // namespace ventrel::cli
