#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "codec/settings.h"

namespace ventrel {

// The nine values as the window's controls show and bound them: their names, captions, units,
// ranges, lists and lengths, for every part that parses, bounds or shows a value. The window's
// form holds the same; a test reads the form and compares.

struct NumberRange {
  int minimum;
  int maximum;
};

enum class ValueKind { kSwitch, kText, kNumber, kList };

inline constexpr std::size_t kCallsignMaxLength = 6;

inline constexpr std::array<std::string_view, 9> kToneEntries = {
    "400 Hz", "500 Hz", "600 Hz", "700 Hz", "800 Hz", "900 Hz", "1.000 Hz", "1.100 Hz", "1.200 Hz"};
inline constexpr std::array<std::string_view, 5> kSpeedEntries = {"Super Rápida", "Rápida", "Média",
                                                                  "Lenta", "Super Lenta"};
inline constexpr std::array<std::string_view, 10> kBeepEntries = {
    "Sem bip", "Bip 1", "Bip 2", "Bip 3", "Bip 4", "Bip 5", "Bip 6", "Bip 7", "Bip 8", "Bip 9"};

// One value. Exactly one of `flag`, `text` and `number` is set; its kind follows from which, and
// a number with entries is an index into a list.
struct BoardValue {
  std::string_view field{};    // the RepeaterSettings member, also the JSON name
  std::string_view option{};   // ventrel-cli's option
  std::string_view caption{};  // the control's caption or label, its colon included
  std::string_view unit{};     // beside an up-down
  // What the help says besides the caption and range: after a switch's caption, after the range
  // (or the length) of the others.
  std::string_view note{};
  bool RepeaterSettings::*flag = nullptr;
  std::string RepeaterSettings::*text = nullptr;
  int RepeaterSettings::*number = nullptr;
  NumberRange range{};
  std::span<const std::string_view> entries{};
  std::size_t maxLength = 0;

  constexpr ValueKind Kind() const {
    if (flag != nullptr) return ValueKind::kSwitch;
    if (text != nullptr) return ValueKind::kText;
    return entries.empty() ? ValueKind::kNumber : ValueKind::kList;
  }
  // The caption without its colon, as reports and messages name the value.
  constexpr std::string_view Label() const { return caption.substr(0, caption.find_last_of(':')); }
  // A number's range; a list's entry numbers.
  constexpr NumberRange Bounds() const {
    return entries.empty() ? range : NumberRange{0, static_cast<int>(entries.size()) - 1};
  }
  // The entry's text, or empty when the index is outside the list.
  std::string_view EntryText(int index) const;
};

// What names a value: its RepeaterSettings member (also its JSON name), its option and caption.
struct ValueNames {
  std::string_view field;
  std::string_view option;
  std::string_view caption;
};

// A row of each kind; `note` is BoardValue::note.
constexpr BoardValue NamedValue(ValueNames names, std::string_view note) {
  return {.field = names.field, .option = names.option, .caption = names.caption, .note = note};
}
constexpr BoardValue SwitchValue(ValueNames names, bool RepeaterSettings::*flag,
                                 std::string_view note = {}) {
  BoardValue value = NamedValue(names, note);
  value.flag = flag;
  return value;
}
constexpr BoardValue TextValue(ValueNames names, std::string RepeaterSettings::*text,
                               std::size_t maxLength, std::string_view note) {
  BoardValue value = NamedValue(names, note);
  value.text = text;
  value.maxLength = maxLength;
  return value;
}
constexpr BoardValue NumberValue(ValueNames names, int RepeaterSettings::*number, NumberRange range,
                                 std::string_view unit, std::string_view note = {}) {
  BoardValue value = NamedValue(names, note);
  value.number = number;
  value.range = range;
  value.unit = unit;
  return value;
}
constexpr BoardValue ListValue(ValueNames names, int RepeaterSettings::*number,
                               std::span<const std::string_view> entries) {
  BoardValue value = NamedValue(names, {});
  value.number = number;
  value.entries = entries;
  return value;
}

inline constexpr BoardValue kBeaconValue =
    SwitchValue({"beaconAtivo", "--beacon", "Ativado"}, &RepeaterSettings::beaconAtivo,
                "(a identificação da repetidora)");
inline constexpr BoardValue kCallsignValue = TextValue(
    {"indicativo", "--callsign", "Indicativo:"}, &RepeaterSettings::indicativo, kCallsignMaxLength,
    "espaço, \"/\" e \"-\" não têm código Morse e a placa os envia como pausa");
inline constexpr BoardValue kIntervalValue =
    NumberValue({"intervaloMin", "--interval", "Intervalo:"}, &RepeaterSettings::intervaloMin,
                {1, 60}, "minutos");
inline constexpr BoardValue kToneValue = ListValue({"tonalidadeCW", "--tone", "Tonalidade CW:"},
                                                   &RepeaterSettings::tonalidadeCW, kToneEntries);
inline constexpr BoardValue kSpeedValue =
    ListValue({"velocidadeCW", "--speed", "Velocidade de Cadência do CW:"},
              &RepeaterSettings::velocidadeCW, kSpeedEntries);
inline constexpr BoardValue kBeepValue =
    ListValue({"beep", "--beep", "Bip:"}, &RepeaterSettings::beep, kBeepEntries);
inline constexpr BoardValue kTimeOutValue =
    NumberValue({"totSeg", "--tot", "Tempo Max de Transmissão:"}, &RepeaterSettings::totSeg,
                {0, 254}, "segundos", "0 = sem limite de tempo");
inline constexpr BoardValue kRotatingValue =
    SwitchValue({"beepRotativo", "--rotating", "Ativar Bip Rotativo - Trocar Automaticamente"},
                &RepeaterSettings::beepRotativo);
inline constexpr BoardValue kTailValue =
    NumberValue({"rabichoMs", "--tail", "Rabicho:"}, &RepeaterSettings::rabichoMs, {100, 1500},
                "milissegundos");

// In carrying order.
inline constexpr std::array<const BoardValue*, 9> kBoardValues = {
    &kBeaconValue, &kCallsignValue, &kIntervalValue, &kToneValue, &kSpeedValue,
    &kBeepValue,   &kTimeOutValue,  &kRotatingValue, &kTailValue};

// The value's place in kBoardValues; throws std::out_of_range for a value not among them.
std::size_t PlaceOf(const BoardValue& value);

// The settings that the window writes or saves after taking these from a file or the board: the
// callsign cut to its length, numbers clamped to their ranges, and an index outside its list
// leaving that list at its default entry.
RepeaterSettings AsWindowHoldsThem(const RepeaterSettings& taken);

}  // namespace ventrel
