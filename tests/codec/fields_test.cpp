/*
 * Checks the small text helpers that fixed-width fields are built and read with: padding, decimal
 * and flag fields, upper case, trimming and strict integer conversion. They work on bytes, not
 * characters, so the cases mix in UTF-8 sequences, zero bytes and values above 127. Conversion
 * gets the most attention, with one table of accepted texts and one of refused texts that meet at
 * the same limits. A refused text must throw an Error that quotes it.
 */
#include "codec/fields.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "codec/error.h"

namespace ventrel {
namespace {

using namespace std::string_literals;

struct PadCase {
  std::string text;
  char fill;
  std::size_t width;
  std::string left;
  std::string right;
};

class PadTest : public testing::TestWithParam<PadCase> {};

// The width is a minimum counted in bytes: "ç" takes two bytes in UTF-8, so a width of 3 adds just
// one fill character. Longer text comes back whole.
TEST_P(PadTest, PadsAndNeverShortens) {
  const PadCase& c = GetParam();
  EXPECT_EQ(PadLeft(c.text, c.fill, c.width), c.left);
  EXPECT_EQ(PadRight(c.text, c.fill, c.width), c.right);
}

INSTANTIATE_TEST_SUITE_P(Cases, PadTest,
                         testing::Values(PadCase{"7", '0', 2, "07", "70"},
                                         PadCase{"180", '0', 3, "180", "180"},
                                         PadCase{"ABCDEFG", ' ', 6, "ABCDEFG", "ABCDEFG"},
                                         PadCase{"", ' ', 3, "   ", "   "},
                                         PadCase{"ab", '*', 0, "ab", "ab"},
                                         PadCase{"\xc3\xa7", '.', 3, ".\xc3\xa7", "\xc3\xa7."}));

TEST(FieldTest, DecimalFieldsAreZeroPaddedDigits) {
  EXPECT_EQ(DecimalField(10, 2), "10");
  EXPECT_EQ(DecimalField(1, 2), "01");
  EXPECT_EQ(DecimalField(0, 3), "000");  // totSeg 0: no time limit
  EXPECT_EQ(DecimalField(800, 4), "0800");
  EXPECT_EQ(DecimalField(1500, 4), "1500");
  EXPECT_EQ(DecimalField(7, 1), "7");
  // A number too wide for its field is not cut, so the caller has to keep values in range for the
  // field to hold its width.
  EXPECT_EQ(DecimalField(12345, 4), "12345");
}

TEST(FieldTest, FlagsAreOneAndZero) {
  EXPECT_EQ(FlagField(true), "1");
  EXPECT_EQ(FlagField(false), "0");
  // Goes through all byte values, so that anything but the character '1' reads as false, including
  // the byte with the value 1.
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(ReadFlag(static_cast<char>(b)), b == '1') << "byte " << b;
  }
}

TEST(UpperCaseTest, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("ab1-\xc3\xa7"), "AB1-\xc3\xa7");
  // The characters next to the letter ranges, such as "{", "`", "@" and "[", catch a range that is
  // off by one.
  EXPECT_EQ(UpperCase("azAZ09{`@[ \xe1"), "AZAZ09{`@[ \xe1");
  EXPECT_EQ(UpperCase(""), "");
  EXPECT_EQ(UpperCase("a\0b"s), "A\0B"s);
}

TEST(TrimTest, RemovesBytesUpToSpaceAtBothEnds) {
  EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(Trim("\0\x01x\x1f\x20"s), "x");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Trim(""), "");
  // DEL and bytes above 127 are not blanks.
  EXPECT_EQ(Trim("\x7f"
                 "a"
                 "\xef\xbb\xbf"),
            "\x7f"
            "a"
            "\xef\xbb\xbf");
}

struct IntCase {
  std::string text;
  std::int32_t value;
};

class StrToIntValidTest : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntValidTest, Converts) {
  const IntCase& c = GetParam();
  EXPECT_EQ(StrToIntStrict(c.text), c.value) << '"' << c.text << '"';
}

// "$", "x" and "0x" mark hexadecimal, "&" octal and "%" binary: $5DC is 5*256 + 13*16 + 12 = 1500.
// Decimal numbers must fit the signed 32-bit range, but the other bases may fill all 32 bits and
// wrap, so $FFFFFFFF is -1 and, with a minus sign in front, 1. Leading zeros do not count towards
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntValidTest,
    testing::Values(IntCase{"10", 10}, IntCase{"05", 5}, IntCase{"0800", 800}, IntCase{" 5", 5},
                    IntCase{"+5", 5}, IntCase{"$A", 10}, IntCase{"$5DC", 1500}, IntCase{"\t 7", 7},
                    IntCase{"-5", -5}, IntCase{"08", 8}, IntCase{"0", 0}, IntCase{"000", 0},
                    IntCase{"-0", 0}, IntCase{"$0", 0}, IntCase{"x1f", 31}, IntCase{"X1F", 31},
                    IntCase{"$fF", 255}, IntCase{"0x10", 16}, IntCase{"0X10", 16},
                    IntCase{"-0x10", -16}, IntCase{"0x0", 0}, IntCase{"&17", 15}, IntCase{"&0", 0},
                    IntCase{"%101", 5}, IntCase{"-%11", -3}, IntCase{"  +$10", 16},
                    // 32-bit limits per base.
                    IntCase{"2147483647", INT32_MAX}, IntCase{"-2147483648", INT32_MIN},
                    IntCase{"00000000002147483647", INT32_MAX}, IntCase{"$7FFFFFFF", INT32_MAX},
                    IntCase{"$80000000", INT32_MIN}, IntCase{"$FFFFFFFF", -1},
                    IntCase{"-$FFFFFFFF", 1}, IntCase{"-$80000000", INT32_MIN},
                    IntCase{"$000000000FFFFFFFF", -1}, IntCase{"&37777777777", -1},
                    IntCase{"%" + std::string(32, '1'), -1},
                    // A zero byte ends the number.
                    IntCase{"5\0junk"s, 5}, IntCase{"0\0"s, 0}, IntCase{"$1f\0 "s, 31},
                    // 255 bytes is still accepted.
                    IntCase{std::string(254, ' ') + "7", 7}));

class StrToIntInvalidTest : public testing::TestWithParam<std::string> {};

TEST_P(StrToIntInvalidTest, FailsWithTheWholeText) {
  const std::string& text = GetParam();
  try {
    // A text that converts after all is reported with its value, which shows how it was misread.
    const std::int32_t value = StrToIntStrict(text);
    ADD_FAILURE() << '"' << text << "\" converted to " << value;
  } catch (const Error& e) {
    // what() is a C string: a zero byte in the text ends the message there.
    const std::string expected = "\"" + text + "\" is an invalid integer";
    EXPECT_EQ(std::string(e.what()), std::string(expected.c_str()));
  }
}

// Each refusal has an accepted neighbour. Blanks may lead but not follow, and a line break is not
// a blank here though a tab is. One sign is allowed, directly before the prefix or digits. A zero
// byte ends a number only after a digit. &40000000000 is 2 to the power of 32, one more than the
// largest octal accepted. The last two texts fail for being 256 bytes long, although their values
// would fit.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntInvalidTest,
                         testing::Values("5 ", "1A", "", "-", "+", "$", "x", "&", "%", "0x", "-0x",
                                         " ", "\n5", "\r5",
                                         "\x0b"
                                         "5",
                                         "- 5", "+-5", "--5", "5-", "1.0", "1,000", "$G", "$-5",
                                         "0xg", "&8", "%2", "ab", "\0"s,
                                         "\0"
                                         "5"s,
                                         "-\0"
                                         "5"s,
                                         "$\0"
                                         "1"s,
                                         "2147483648", "-2147483649", "99999999999", "$100000000",
                                         "-$100000000", "&40000000000", "%1" + std::string(32, '0'),
                                         std::string(256, '0'), std::string(255, ' ') + "7"));

TEST(StrToIntTest, MessageQuotesTheTextExactly) {
  try {
    StrToIntStrict("1A");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "\"1A\" is an invalid integer");
  }
}

// A one-byte field leaves no room for a sign or a prefix with digits, so those bytes must throw
// like the rest, as must a blank or a zero byte.
TEST(StrToIntTest, OneByteFieldConvertsOnlyDigits) {
  for (int b = 0; b < 256; ++b) {
    const std::string text(1, static_cast<char>(b));
    if (b >= '0' && b <= '9') {
      EXPECT_EQ(StrToIntStrict(text), b - '0');
    } else {
      EXPECT_THROW(StrToIntStrict(text), Error) << "byte " << b;
    }
  }
}

}  // namespace
}  // namespace ventrel
