#include "cli/window_changes.h"

#include <utility>

#include "cli/settings_text.h"
#include "cli/wording.h"
#include "codec/fields.h"
#include "codec/morse.h"
#include "codec/morse_pauses.h"
#include "codec/values.h"

namespace ventrel::cli {

namespace {

// The values that `held`, what the window makes of `taken`, has otherwise; a switch it takes
// as it is.
std::vector<const BoardValue*> ChangedValues(const RepeaterSettings& taken,
                                             const RepeaterSettings& held) {
  std::vector<const BoardValue*> changed;
  for (const BoardValue* value : kBoardValues) {
    const bool differs = value->text != nullptr     ? held.*value->text != taken.*value->text
                         : value->number != nullptr ? held.*value->number != taken.*value->number
                                                    : false;
    if (differs) changed.push_back(value);
  }
  return changed;
}

std::string Named(const BoardValue& value) { return std::string(value.Label()) + " "; }

// What the window does with a value it would not take as it is.
std::string Change(const BoardValue& value, const RepeaterSettings& taken,
                   const RepeaterSettings& held) {
  switch (value.Kind()) {
    case ValueKind::kText:
      return Named(value) + "\"" + Printable(CallsignText(taken.*value.text)) + "\" tem mais de " +
             std::to_string(value.maxLength) + " caracteres; a janela usa \"" +
             Printable(CallsignText(held.*value.text)) + "\".";
    case ValueKind::kNumber:
      return Named(value) + std::to_string(taken.*value.number) + " está fora da faixa " +
             RangeText(value.range) + "; a janela usa " + std::to_string(held.*value.number) + ".";
    case ValueKind::kList:
      return Named(value) + std::to_string(taken.*value.number) + " não está na lista (" +
             RangeText(value.Bounds()) + "); a janela fica com \"" +
             std::string(value.EntryText(held.*value.number)) + "\".";
    case ValueKind::kSwitch:
      break;
  }
  return {};
}

}  // namespace

std::vector<std::string> WindowChanges(const RepeaterSettings& taken) {
  const RepeaterSettings held = AsWindowHoldsThem(taken);
  std::vector<std::string> lines;
  for (const BoardValue* value : ChangedValues(taken, held))
    lines.push_back(Change(*value, taken, held));
  return lines;
}

void NoteWindowChanges(const RepeaterSettings& taken, Output& output) {
  for (const std::string& line : WindowChanges(taken)) output.Warning(line);
}

std::vector<OutOfRange> OutOfRangeValues(const RepeaterSettings& settings) {
  std::vector<OutOfRange> found;
  for (const BoardValue* value : ChangedValues(settings, AsWindowHoldsThem(settings))) {
    if (value->number == nullptr) continue;
    found.push_back({std::string(value->Label()) + " " + std::to_string(settings.*value->number) +
                         " (" + RangeText(value->Bounds()) + ")",
                     std::string(value->option)});
  }
  return found;
}

std::optional<OutOfRange> LongMorseField(std::string_view field) {
  const std::string_view used = Unpadded(field);
  if (used.empty()) return std::nullopt;
  // Each character gave its code and one space, so the text between single spaces is one
  // character each, a pause being empty.
  const std::size_t characters = Explode(used, " ", 0).size();
  const BoardValue& callsign = kCallsignValue;
  if (characters <= callsign.maxLength) return std::nullopt;
  return OutOfRange{std::string(callsign.Label()) + " \"" + Printable(MorseDecode(Trim(field))) +
                        "\" (" + std::to_string(characters) + " caracteres no Morse; no máximo " +
                        std::to_string(callsign.maxLength) + ")",
                    std::string(callsign.option)};
}

std::optional<std::string> MorsePauseNote(std::string_view callsign) {
  // The window says the same note for a loaded file: one rule for both.
  return ventrel::MorsePauseNote(callsign, [](std::string_view bytes) {
    // A lone space is a character here, not padding to leave out.
    return bytes == " " ? std::string(" ") : Printable(CallsignText(bytes));
  });
}

void NoteMorsePauses(const RepeaterSettings& sent, Output& output) {
  if (const std::optional<std::string> note = MorsePauseNote(sent.indicativo)) output.Note(*note);
}

}  // namespace ventrel::cli
