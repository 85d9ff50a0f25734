#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "codec/error.h"
#include "codec/fields.h"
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
  // `field` names the RepeaterSettings member, for a FieldError.
  int Number(std::size_t first, std::size_t width, const char* field) const {
    const std::string_view text = Field(first, width);
    try {
      return StrToIntStrict(text);
    } catch (const Error& error) {
      throw FieldError(error.what(), field, std::string(text));
    }
  }
  bool Flag(std::size_t position) const { return ReadFlag(Field(position, 1)[0]); }

 private:
  std::string_view text_;
  IncompleteMessage incomplete_;
};

// The seven fields after the callsign, laid out alike in the board frame and the file record.
inline std::string BuildValueFields(const RepeaterSettings& settings) {
  std::string fields = DecimalField(settings.intervaloMin, 2);
  fields += DecimalField(settings.tonalidadeCW, 1);
  fields += DecimalField(settings.velocidadeCW, 1);
  fields += DecimalField(settings.beep, 1);
  fields += DecimalField(settings.totSeg, 3);
  fields += FlagField(settings.beepRotativo);
  fields += DecimalField(settings.rabichoMs, 4);
  return fields;
}

// Reads those fields in their order, starting at position `first`.
inline void ReadValueFields(const FieldReader& reader, std::size_t first,
                            RepeaterSettings& settings) {
  settings.intervaloMin = reader.Number(first, 2, "intervaloMin");
  settings.tonalidadeCW = reader.Number(first + 2, 1, "tonalidadeCW");
  settings.velocidadeCW = reader.Number(first + 3, 1, "velocidadeCW");
  settings.beep = reader.Number(first + 4, 1, "beep");
  settings.totSeg = reader.Number(first + 5, 3, "totSeg");
  settings.beepRotativo = reader.Flag(first + 8);
  settings.rabichoMs = reader.Number(first + 9, 4, "rabichoMs");
}

}  // namespace ventrel::detail
