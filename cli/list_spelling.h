#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codec/values.h"

namespace ventrel::cli {

// A list entry as people type it: "média", "MÉDIA", a decomposed "Média" (a letter followed by
// its combining accent, as some terminals and files give it), "700", "700hz" and "700 Hz". Case,
// accents and spaces do not count; a number, with "Hz" or without, picks the entry that starts
// with that number ("1000" and "1.000" pick "1.000 Hz"). Entry positions are not judged here.
std::optional<int> FindListEntry(std::string_view typed, const BoardValue& value);

// The number an entry starts with: 1000 for "1.000 Hz"; none for "Bip 1".
std::optional<long long> EntryNumber(std::string_view entry);

// `text` for comparing spellings: letters without their accents, in lower case, no spaces.
std::string SpellingKey(std::string_view text);

}  // namespace ventrel::cli
