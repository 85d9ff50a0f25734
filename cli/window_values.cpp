/*
 * Works out the settings as the window would hold them: numbers are clamped to their ranges, an
 * index outside its list gives way to the default, and the callsign is cut to its greatest length.
 */
#include "cli/window_values.h"

#include <algorithm>

namespace ventrel::cli {

namespace {

int Clamp(int value, NumberRange range) { return std::clamp(value, range.minimum, range.maximum); }

int Select(int index, std::span<const std::string_view> entries, int current) {
  // EntryText returns an empty view for an index outside the list, so an entry whose text is empty
  // is passed over too.
  return EntryText(entries, index).empty() ? current : index;
}

}  // namespace

std::string_view EntryText(std::span<const std::string_view> entries, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return {};
  return entries[static_cast<std::size_t>(index)];
}

RepeaterSettings AsWindowHoldsThem(const RepeaterSettings& taken) {
  const RepeaterSettings defaults;
  // Starts as a copy, so a field not set below stays as taken.
  RepeaterSettings held = taken;
  held.indicativo = taken.indicativo.substr(0, kCallsignMaxLength);
  held.intervaloMin = Clamp(taken.intervaloMin, kIntervaloRange);
  held.tonalidadeCW = Select(taken.tonalidadeCW, kToneEntries, defaults.tonalidadeCW);
  held.velocidadeCW = Select(taken.velocidadeCW, kSpeedEntries, defaults.velocidadeCW);
  held.beep = Select(taken.beep, kBeepEntries, defaults.beep);
  held.totSeg = Clamp(taken.totSeg, kTotRange);
  held.rabichoMs = Clamp(taken.rabichoMs, kRabichoRange);
  return held;
}

}  // namespace ventrel::cli
