// The table of the nine values: each row consistent in itself and with the settings record.
#include "codec/values.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "codec/settings.h"

namespace ventrel {
namespace {

// The pointers flag, text and number lead to members of RepeaterSettings, and the one that is set
// decides where the value is kept. A list keeps its choice as a number too, so Kind() is needed to
// tell it from a range.
TEST(BoardValues, EachRowHoldsOneKindOfField) {
  for (const BoardValue* value : kBoardValues) {
    const int members =
        (value->flag != nullptr) + (value->text != nullptr) + (value->number != nullptr);
    EXPECT_EQ(members, 1) << value->field;
    switch (value->Kind()) {
      case ValueKind::kSwitch:
        EXPECT_TRUE(value->unit.empty()) << value->field;
        break;
      case ValueKind::kText:
        EXPECT_GT(value->maxLength, 0u) << value->field;
        break;
      case ValueKind::kNumber:
        EXPECT_LT(value->range.minimum, value->range.maximum) << value->field;
        EXPECT_FALSE(value->unit.empty()) << value->field;
        break;
      case ValueKind::kList:
        EXPECT_GT(value->entries.size(), 1u) << value->field;
        EXPECT_TRUE(value->unit.empty()) << value->field;
        break;
    }
  }
}

// Bounds() is asked for every row with a number, lists included, so a default that is no entry of
// its list fails as well.
TEST(BoardValues, DefaultsLieInsideTheirOwnBounds) {
  const RepeaterSettings defaults;
  for (const BoardValue* value : kBoardValues) {
    if (value->text != nullptr) {
      EXPECT_LE((defaults.*value->text).size(), value->maxLength) << value->field;
    }
    if (value->number == nullptr) continue;
    const int number = defaults.*value->number;
    EXPECT_GE(number, value->Bounds().minimum) << value->field;
    EXPECT_LE(number, value->Bounds().maximum) << value->field;
  }
  EXPECT_EQ(AsWindowHoldsThem(defaults), defaults);
}

TEST(BoardValues, OptionsAndFieldsAreUnique) {
  std::set<std::string_view> options;
  std::set<std::string_view> fields;
  for (const BoardValue* value : kBoardValues) {
    EXPECT_TRUE(value->option.starts_with("--")) << value->option;
    // The second part of what insert returns is false if the name was already in the set.
    EXPECT_TRUE(options.insert(value->option).second) << value->option;
    EXPECT_TRUE(fields.insert(value->field).second) << value->field;
  }
}

// Each row reaches the member carried at its place, so no two rows share one.
TEST(BoardValues, RowsReachTheMembersInCarryingOrder) {
  // Row i writes a value made from i, so each text or number shows which row reached it:
  // intervaloMin must hold 1002. Two rows sharing a member would leave another at its default. The
  // flags carry no index, but both start as false and must end as true.
  RepeaterSettings s;
  for (std::size_t i = 0; i < kBoardValues.size(); ++i) {
    const BoardValue& value = *kBoardValues[i];
    EXPECT_EQ(PlaceOf(value), i) << value.field;
    if (value.flag != nullptr) s.*value.flag = true;
    if (value.text != nullptr) s.*value.text = "row " + std::to_string(i);
    if (value.number != nullptr) s.*value.number = 1000 + static_cast<int>(i);
  }
  EXPECT_EQ(s, (RepeaterSettings{true, "row 1", 1002, 1003, 1004, 1005, 1006, true, 1008}));
}

TEST(BoardValues, LabelDropsTheLastColonOnly) {
  struct Case {
    std::string_view caption;
    std::string_view label;
  };
  for (const Case& c : {Case{"Rabicho:", "Rabicho"}, Case{"Ativado", "Ativado"},
                        Case{"a: b:", "a: b"}, Case{"", ""}}) {
    EXPECT_EQ(BoardValue{.caption = c.caption}.Label(), c.label) << c.caption;
  }
}

// The speed list has entries 0 to 4, so 5 and -1 give an empty text and not an access outside the
// list; the interval gives none even for 0.
TEST(BoardValues, EntryTextIsEmptyOutsideTheList) {
  EXPECT_EQ(kSpeedValue.EntryText(0), "Super Rápida");
  EXPECT_EQ(kSpeedValue.EntryText(4), "Super Lenta");
  EXPECT_EQ(kSpeedValue.EntryText(5), "");
  EXPECT_EQ(kSpeedValue.EntryText(-1), "");
  EXPECT_EQ(kIntervalValue.EntryText(0), "");
}

// The copy has the same contents but is another object. PlaceOf goes by identity, so callers must
// pass the table's own row.
TEST(BoardValues, PlaceOfRefusesAValueOutsideTheTable) {
  const BoardValue copy = kTailValue;
  EXPECT_THROW(PlaceOf(copy), std::out_of_range);
}

}  // namespace
}  // namespace ventrel
