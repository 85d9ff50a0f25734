#include "cli/out_of_range.h"

#include "cli/window_values.h"
#include "codec/morse.h"

namespace ventrel::cli {

namespace {

void Check(std::vector<OutOfRange>& found, std::string_view label, int value, int held,
           NumberRange range, const char* option) {
  if (value == held) return;
  found.push_back({std::string(label.substr(0, label.find_last_of(':'))) + " " +
                       std::to_string(value) + " (de " + std::to_string(range.minimum) + " a " +
                       std::to_string(range.maximum) + ")",
                   option});
}

NumberRange ListRange(std::span<const std::string_view> entries) {
  return {0, static_cast<int>(entries.size()) - 1};
}

}  // namespace

std::vector<OutOfRange> OutOfRangeValues(const RepeaterSettings& settings) {
  // The window moves exactly these values when it takes them.
  const RepeaterSettings held = AsWindowHoldsThem(settings);
  std::vector<OutOfRange> found;
  Check(found, kIntervaloLabel, settings.intervaloMin, held.intervaloMin, kIntervaloRange,
        "--interval");
  Check(found, kToneLabel, settings.tonalidadeCW, held.tonalidadeCW, ListRange(kToneEntries),
        "--tone");
  Check(found, kSpeedLabel, settings.velocidadeCW, held.velocidadeCW, ListRange(kSpeedEntries),
        "--speed");
  Check(found, kBeepLabel, settings.beep, held.beep, ListRange(kBeepEntries), "--beep");
  Check(found, kTotLabel, settings.totSeg, held.totSeg, kTotRange, "--tot");
  Check(found, kRabichoLabel, settings.rabichoMs, held.rabichoMs, kRabichoRange, "--tail");
  return found;
}

std::optional<OutOfRange> LongMorseField(std::string_view field) {
  const std::size_t end = field.find_last_not_of(' ');
  if (end == std::string_view::npos) return std::nullopt;
  // Each character gave its code and one space, so the text between single spaces is one
  // character each, a pause being empty.
  const std::size_t characters = Explode(field.substr(0, end + 1), " ", 0).size();
  if (characters <= kCallsignMaxLength) return std::nullopt;
  const std::string label(kCallsignLabel.substr(0, kCallsignLabel.find_last_of(':')));
  return OutOfRange{label + " \"" + MorseDecode(Trim(field)) + "\" (" + std::to_string(characters) +
                        " caracteres no Morse; no máximo " + std::to_string(kCallsignMaxLength) +
                        ")",
                    "--callsign"};
}

}  // namespace ventrel::cli
