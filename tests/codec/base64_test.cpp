/*
 * Checks Base64 in both directions: known pairs first, then round trips over binary data, then
 * input that strays from the standard form. The first two groups fix the exact encoding, and the
 * last fixes what the decoder forgives. Both parameterised suites share one case type but read it
 * differently: the lenient one only decodes, since its encoded texts are not what the encoder
 * would produce.
 */
#include "codec/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace ventrel {
namespace {

using namespace std::string_literals;

struct Base64Case {
  std::string plain;
  std::string encoded;
};

class Base64VectorTest : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64VectorTest, EncodesAndDecodes) {
  EXPECT_EQ(EncodeBase64Text(GetParam().plain), GetParam().encoded);
  // The empty pair is checked for encoding only.
  if (!GetParam().plain.empty()) {
    EXPECT_EQ(DecodeBase64Text(GetParam().encoded), GetParam().plain);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4648, Base64VectorTest,
    testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                    Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                    Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"},
                    Base64Case{"\0\xff\xfe"s, "AP/+"}, Base64Case{"\xfb\xef", "++8="}));

TEST(Base64Test, RoundTripsEveryByteValue) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  // Lengths run 1, 38, 75 and so on up to 223, leaving remainders 1, 2 and 0 when divided by 3, so
  // each kind of padding occurs.
  for (std::size_t length = 1; length <= bytes.size(); length += 37) {
    const std::string part = bytes.substr(bytes.size() - length);
    EXPECT_EQ(DecodeBase64Text(EncodeBase64Text(part)), part);
  }
}

class LenientDecodeTest : public testing::TestWithParam<Base64Case> {};

TEST_P(LenientDecodeTest, Decodes) {
  EXPECT_EQ(DecodeBase64Text(GetParam().encoded), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LenientDecodeTest,
    testing::Values(
        // Foreign bytes are skipped wherever they stand.
        Base64Case{"foobar", "Zm9v\r\nYmFy"}, Base64Case{"foobar", " Z m9v\tYm*Fy. "},
        Base64Case{"foo", "\xef\xbb\xbfZm9v"},
        Base64Case{"foo",
                   "Zm\xc3\xa7"
                   "9v"},
        // Text after the first "=" is ignored.
        Base64Case{"f", "Zg==Zm9v"}, Base64Case{"f", "Zg=Zm9v"}, Base64Case{"f", "Z\ng="},
        // An unpadded last group yields nothing; so does a single last character.
        Base64Case{"foo", "Zm9vYg"}, Base64Case{"foo", "Zm9vYmE"}, Base64Case{"foo", "Zm9vY="},
        Base64Case{"foo", "Zm9vY"},
        // Surplus low bits are not checked.
        Base64Case{"f", "Zh=="}));

}  // namespace
}  // namespace ventrel
