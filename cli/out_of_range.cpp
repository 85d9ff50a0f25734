#include "cli/out_of_range.h"

#include "cli/report.h"
#include "cli/wording.h"
#include "codec/fields.h"
#include "codec/morse.h"
#include "codec/values.h"

namespace ventrel::cli {

std::vector<OutOfRange> OutOfRangeValues(const RepeaterSettings& settings) {
  // The window moves exactly these values when it takes them.
  const RepeaterSettings held = AsWindowHoldsThem(settings);
  std::vector<OutOfRange> found;
  for (const BoardValue* value : kBoardValues) {
    if (value->number == nullptr) continue;
    const int number = settings.*value->number;
    if (number == held.*value->number) continue;
    found.push_back({std::string(value->Label()) + " " + std::to_string(number) + " (" +
                         RangeText(value->Bounds()) + ")",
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
  return OutOfRange{std::string(callsign.Label()) + " \"" + MorseDecode(Trim(field)) + "\" (" +
                        std::to_string(characters) + " caracteres no Morse; no máximo " +
                        std::to_string(callsign.maxLength) + ")",
                    std::string(callsign.option)};
}

}  // namespace ventrel::cli
