/*
 * Looks up rows of kBoardValues and brings taken settings within the limits those rows hold.
 * AsWindowHoldsThem walks the table by kind and relies on EntryText to tell whether a list index
 * is valid.
 */
#include "codec/values.h"

#include <algorithm>
#include <stdexcept>

namespace ventrel {

std::string_view BoardValue::EntryText(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return {};
  return entries[static_cast<std::size_t>(index)];
}

std::size_t PlaceOf(const BoardValue& value) {
  // Compares addresses, so an equal copy of a row is not found.
  const auto found = std::find(kBoardValues.begin(), kBoardValues.end(), &value);
  if (found == kBoardValues.end()) throw std::out_of_range("not one of the board's values");
  return static_cast<std::size_t>(found - kBoardValues.begin());
}

RepeaterSettings AsWindowHoldsThem(const RepeaterSettings& taken) {
  const RepeaterSettings defaults;
  RepeaterSettings held = taken;
  for (const BoardValue* value : kBoardValues) {
    switch (value->Kind()) {
      case ValueKind::kSwitch:
        break;
      case ValueKind::kText:
        // Counts bytes: with a limit of 6, "ABCDEFG" becomes "ABCDEF".
        held.*value->text = (taken.*value->text).substr(0, value->maxLength);
        break;
      case ValueKind::kNumber:
        held.*value->number =
            std::clamp(taken.*value->number, value->range.minimum, value->range.maximum);
        break;
      case ValueKind::kList:
        // No list has an empty entry, so empty text means a bad index, such as 9 among the nine
        // tones.
        if (value->EntryText(taken.*value->number).empty())
          held.*value->number = defaults.*value->number;
        break;
    }
  }
  return held;
}

}  // namespace ventrel
