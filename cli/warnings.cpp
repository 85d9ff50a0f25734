/*
 * Builds the warning and note lines about settings and returns them; printing is left to the
 * caller. WindowChanges compares the settings taken with what AsWindowHoldsThem makes of them and
 * gives a line for each text, number or list value that differs. MorsePauseNote looks at the
 * callsign alone and gathers its characters without a code into one note.
 */
#include "cli/warnings.h"

#include <utility>

#include "cli/report.h"
#include "cli/wording.h"
#include "codec/values.h"

namespace ventrel::cli {

namespace {

constexpr const char* kWarning = "aviso: ";

std::string Named(const BoardValue& value) {
  std::string named = kWarning;
  named += value.Label();
  return named + " ";
}

// What the window does with a value it would not take as it is; empty when it takes it.
std::string Change(const BoardValue& value, const RepeaterSettings& taken,
                   const RepeaterSettings& held) {
  switch (value.Kind()) {
    case ValueKind::kSwitch:
      break;
    case ValueKind::kText:
      if (held.*value.text == taken.*value.text) break;
      return Named(value) + "\"" + CallsignText(taken.*value.text) + "\" tem mais de " +
             std::to_string(value.maxLength) + " caracteres; a janela usa \"" +
             CallsignText(held.*value.text) + "\".";
    case ValueKind::kNumber:
      // Being held otherwise is the whole test. With a range of 1 to 60, 99 is held as 60, so the
      // line names both; 60 is held as 60 and gives none.
      if (held.*value.number == taken.*value.number) break;
      return Named(value) + std::to_string(taken.*value.number) + " está fora da faixa " +
             RangeText(value.range) + "; a janela usa " + std::to_string(held.*value.number) + ".";
    case ValueKind::kList:
      if (held.*value.number == taken.*value.number) break;
      return Named(value) + std::to_string(taken.*value.number) + " não está na lista (" +
             RangeText(value.Bounds()) + "); a janela fica com \"" +
             std::string(value.EntryText(held.*value.number)) + "\".";
  }
  return {};
}

// One byte of the callsign as the window's box shows it.
std::string CharText(char c) {
  // A space on its own is a character to be named here, not padding.
  return c == ' ' ? std::string(" ") : CallsignText(std::string_view(&c, 1));
}

bool HasMorseCode(char c) {
  // Written as ASCII ranges, so the locale plays no part; "/", "-" and the space inside a callsign
  // count as having no code.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::vector<std::string> WindowChanges(const RepeaterSettings& taken) {
  const RepeaterSettings held = AsWindowHoldsThem(taken);
  std::vector<std::string> lines;
  for (const BoardValue* value : kBoardValues)
    if (std::string line = Change(*value, taken, held); !line.empty())
      lines.push_back(std::move(line));
  return lines;
}

std::optional<std::string> MorsePauseNote(std::string_view callsign) {
  const std::string_view used = Unpadded(callsign);
  std::string listed;
  std::string seen;
  for (const char c : used) {
    // Each character is listed once, where it first appears: "A-B/C-" lists "-" and "/".
    if (HasMorseCode(c) || seen.find(c) != std::string::npos) continue;
    seen += c;
    listed += (listed.empty() ? "\"" : ", \"") + CharText(c) + "\"";
  }
  if (listed.empty()) return std::nullopt;
  std::string note = "nota: ";
  note += kCallsignValue.Label();
  // seen holds one char per character listed, so its size chooses between singular and plural.
  return note + " \"" + CallsignText(used) + "\": " + listed +
         (seen.size() > 1 ? " não têm código Morse; a placa envia uma pausa no lugar de cada um."
                          : " não tem código Morse; a placa envia uma pausa no lugar.");
}

}  // namespace ventrel::cli
