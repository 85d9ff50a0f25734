/*
 * Puts ranges and lists into Portuguese phrases, leaving the end punctuation to the caller.
 */
#include "cli/wording.h"

namespace ventrel::cli {

std::string RangeText(NumberRange range) {
  return "de " + std::to_string(range.minimum) + " a " + std::to_string(range.maximum);
}

std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += items[i];
  }
  return text;
}

std::string Enumeration(const std::vector<std::string>& items, std::string_view conjunction) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // The item at i + 1 == size is the last: three items give "a, b e c", two give "a e b", and
      // one stands alone.
      if (i + 1 < items.size()) {
        text += ", ";
      } else {
        text += ' ';
        text += conjunction;
        text += ' ';
      }
    }
    text += items[i];
  }
  return text;
}

}  // namespace ventrel::cli
