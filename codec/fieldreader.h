#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "codec/error.h"
#include "codec/settings.h"

namespace ventrel::detail {

// Hands out the fixed-position fields of a reply or a record. A field that runs past the end of
// the text is an error, never a partial number.
class FieldReader {
 public:
  using IncompleteMessage = std::string (*)(std::size_t actualBytes);

  FieldReader(std::string_view text, IncompleteMessage incomplete)
      : text_(text), incomplete_(incomplete) {}

  // `first` counts from 1.
  std::string_view Field(std::size_t first, std::size_t width) const {
    if (first - 1 + width > text_.size()) throw Error(incomplete_(text_.size()));
    return text_.substr(first - 1, width);
  }
  int Number(std::size_t first, std::size_t width) const {
    return StrToIntStrict(Field(first, width));
  }
  bool Flag(std::size_t position) const { return ReadFlag(Field(position, 1)[0]); }

 private:
  std::string_view text_;
  IncompleteMessage incomplete_;
};

}  // namespace ventrel::detail
