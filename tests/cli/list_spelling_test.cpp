// List entries as people type them, and the rule that tells a list's numbers from its positions.
#include "cli/list_spelling.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "codec/values.h"

namespace ventrel::cli {
namespace {

TEST(ListSpelling, SpellingKeyDropsCaseAccentsAndSpaces) {
  struct Case {
    std::string text;
    std::string key;
  };
  for (const Case& c : {
           Case{"Média", "media"}, Case{"MÉDIA", "media"},
           Case{"Me\xcc\x81"
                "dia",
                "media"},                                // e + combining acute
           Case{"SUPER RA\xcc\x81PIDA", "superrapida"},  // A + combining acute
           Case{"Super\xc2\xa0Lenta", "superlenta"},     // a no-break space
           Case{"Ç ñ Ø ÿ", "cnoy"}, Case{"1.000 Hz", "1.000hz"},
           Case{"a\xff", "a\xff"},  // a byte that is no UTF-8 stands for itself
           Case{"×÷", "×÷"},        // signs among the accented letters are kept
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SpellingKey(c.text), c.key);
  }
}

TEST(ListSpelling, FindsTheEntryTyped) {
  struct Case {
    const BoardValue* value;
    std::string typed;
    std::optional<int> entry;
  };
  for (const Case& c : {
           Case{&kToneValue, "700", 3}, Case{&kToneValue, "700hz", 3},
           Case{&kToneValue, "700 Hz", 3}, Case{&kToneValue, "700HZ", 3},
           Case{&kToneValue, "1000", 6}, Case{&kToneValue, "1.000", 6},
           Case{&kToneValue, "1.100 hz", 7}, Case{&kToneValue, "1.00.0", std::nullopt},
           Case{&kToneValue, "750", std::nullopt}, Case{&kToneValue, "700 kHz", std::nullopt},
           Case{&kToneValue, "hz", std::nullopt},
           Case{&kToneValue, "3", std::nullopt},  // a position: not judged here
           Case{&kSpeedValue, "média", 2}, Case{&kSpeedValue, "super lenta", 4},
           Case{&kSpeedValue, "médi", std::nullopt}, Case{&kBeepValue, "BIP 9", 9},
           Case{&kBeepValue, "9", std::nullopt},  // "Bip 9" starts with no number
       }) {
    SCOPED_TRACE(std::string(c.value->option) + " " + c.typed);
    EXPECT_EQ(FindListEntry(c.typed, *c.value), c.entry);
  }
}

// A plain number is a position when it is one, so no list may hold a number among its
// positions, and no two entries may look alike once case and accents are gone.
TEST(ListSpelling, NumbersAndSpellingsOfEachListAreUnambiguous) {
  for (const BoardValue* value : kBoardValues) {
    if (value->Kind() != ValueKind::kList) continue;
    SCOPED_TRACE(value->option);
    const NumberRange positions = value->Bounds();
    for (std::size_t i = 0; i < value->entries.size(); ++i) {
      if (const std::optional<long long> number = EntryNumber(value->entries[i])) {
        EXPECT_TRUE(*number < positions.minimum || *number > positions.maximum)
            << value->entries[i];
      }
      EXPECT_EQ(FindListEntry(value->entries[i], *value), static_cast<int>(i));
    }
  }
}

}  // namespace
}  // namespace ventrel::cli
