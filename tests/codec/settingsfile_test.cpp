/*
 * Checks how settings are stored: BuildFileRecord makes a 20-byte text record, Base64 turns it
 * into the file's text, and DecodeSettingsFile followed by ParseFileRecord goes the way back. The
 * record holds a flag, six callsign bytes, intervaloMin in two, three single digits, totSeg in
 * three, a second flag and rabichoMs in four. A bad number is reported before a short length.
 * Errors are mostly compared by their exact message, since that text is what a caller gets to
 * show.
 */
#include "codec/settingsfile.h"

#include <gtest/gtest.h>

#include <string>

#include "codec/base64.h"
#include "codec/error.h"
#include "tests/fixtures/examples.h"

namespace ventrel {
namespace {

using namespace std::string_literals;

using examples::ExampleSettings;
using examples::kExampleFile;
using examples::kExampleRecord;

// Takes a callable so that parsing and decoding can share one catch. The fixed text returned when
// nothing is thrown makes a missing error show up as a plain mismatch.
template <typename F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(FileRecordTest, WorkedExamples) {
  EXPECT_EQ(BuildFileRecord(RepeaterSettings{}), examples::kDefaultRecord);
  EXPECT_EQ(BuildFileRecord(ExampleSettings()), kExampleRecord);
  EXPECT_EQ(EncodeBase64Text(BuildFileRecord(RepeaterSettings{})), examples::kDefaultFile);
  EXPECT_EQ(EncodeBase64Text(kExampleRecord), kExampleFile);
  // Six groups of 3 bytes and one of 2 make 7 * 4 = 28 characters, the last of them the padding
  // sign.
  EXPECT_EQ(examples::kDefaultFile.size(), 28u);
}

// The callsign is stored in capitals and filled with spaces to six bytes, so intervaloMin starts
// at offset 7 even after three characters.
TEST(FileRecordTest, EveryFieldAtItsPosition) {
  RepeaterSettings s;
  s.indicativo = "ab1";
  s.intervaloMin = 1;
  s.tonalidadeCW = 8;
  s.velocidadeCW = 0;
  s.beep = 9;
  s.totSeg = 0;
  s.beepRotativo = true;
  s.rabichoMs = 1500;
  EXPECT_EQ(BuildFileRecord(s),
            "0AB1   018090001"
            "1500");
}

// Loading does not trim the callsign, so the settings differ from the saved ones if it was shorter
// than six characters or in lower case; code that compares them has to allow for that.
TEST(FileRecordTest, CallsignComesBackAsStoredWithItsPadding) {
  RepeaterSettings s;
  s.indicativo = "ab1";
  const RepeaterSettings loaded = ParseFileRecord(BuildFileRecord(s));
  EXPECT_EQ(loaded.indicativo, "AB1   ");
  s.indicativo = "AB1   ";
  EXPECT_EQ(loaded, s);
}

TEST(FileRecordTest, RoundTripsEveryField) {
  RepeaterSettings s;
  s.beaconAtivo = true;
  s.indicativo = "PY2Z09";
  s.intervaloMin = 60;
  s.tonalidadeCW = 0;
  s.velocidadeCW = 4;
  s.beep = 0;
  s.totSeg = 254;
  s.beepRotativo = true;
  s.rabichoMs = 100;
  EXPECT_EQ(ParseFileRecord(DecodeSettingsFile(EncodeBase64Text(BuildFileRecord(s)))), s);
  EXPECT_EQ(ParseFileRecord(kExampleRecord), ExampleSettings());
}

TEST(FileRecordTest, BytesAfterTheRecordAreIgnored) {
  EXPECT_EQ(ParseFileRecord(kExampleRecord + "99"), ExampleSettings());
}

TEST(FileRecordTest, FlagsAreTrueOnlyForOne) {
  std::string record = kExampleRecord;
  record[0] = '2';
  record[15] = 'Y';
  const RepeaterSettings s = ParseFileRecord(record);
  EXPECT_FALSE(s.beaconAtivo);
  EXPECT_FALSE(s.beepRotativo);
}

struct BadRecordCase {
  std::size_t position;  // from 1
  std::string bytes;
  std::string message;
};

class BadRecordFieldTest : public testing::TestWithParam<BadRecordCase> {};

TEST_P(BadRecordFieldTest, StopsWithTheConversionError) {
  std::string record = kExampleRecord;
  // Position 8 is offset 7. The replacement keeps the record at 20 bytes, so the conversion is
  // what fails.
  record.replace(GetParam().position - 1, GetParam().bytes.size(), GetParam().bytes);
  EXPECT_EQ(ErrorOf([&] { ParseFileRecord(record); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordFieldTest,
    testing::Values(BadRecordCase{8, "1X", "\"1X\" is an invalid integer"},
                    BadRecordCase{10, "Z", "\"Z\" is an invalid integer"},
                    BadRecordCase{11, " ", "\" \" is an invalid integer"},
                    BadRecordCase{12, "+", "\"+\" is an invalid integer"},
                    BadRecordCase{13, "18 ", "\"18 \" is an invalid integer"},
                    BadRecordCase{17, "$$$$", "\"$$$$\" is an invalid integer"},
                    BadRecordCase{8, "XXXXX", "\"XX\" is an invalid integer"}));

class ShortRecordTest : public testing::TestWithParam<std::size_t> {};

TEST_P(ShortRecordTest, IsAnErrorWithItsLength) {
  const std::size_t length = GetParam();
  EXPECT_EQ(ErrorOf([&] { ParseFileRecord(kExampleRecord.substr(0, length)); }),
            "Arquivo de configura\xc3\xa7\xc3\xa3o incompleto: " + std::to_string(length) +
                " bytes, 20 esperados.");
}

// Length 7 ends before the first number and 18 inside rabichoMs; both must give the length
// message.
INSTANTIATE_TEST_SUITE_P(Lengths, ShortRecordTest, testing::Values(0, 1, 6, 7, 9, 15, 18, 19));

TEST(ShortRecordTest, ABadFieldInsideAShortRecordFailsFirst) {
  EXPECT_EQ(ErrorOf([] { ParseFileRecord("0AB1   1X"); }), "\"1X\" is an invalid integer");
}

TEST(ShortRecordTest, FileWithoutItsPaddingDecodesTooShort) {
  // Without the closing = the last group has three characters and is dropped whole, not decoded to
  // two bytes: 27 characters give 6 * 3 = 18 bytes.
  const std::string unpadded = kExampleFile.substr(0, 27);
  const std::string record = DecodeSettingsFile(unpadded);
  EXPECT_EQ(record, kExampleRecord.substr(0, 18));
  EXPECT_EQ(ErrorOf([&] { ParseFileRecord(record); }),
            "Arquivo de configura\xc3\xa7\xc3\xa3o incompleto: 18 bytes, 20 esperados.");
}

class FailingDecodeTest : public testing::TestWithParam<std::string> {};

TEST_P(FailingDecodeTest, IsAnInvalidStreamOperation) {
  EXPECT_EQ(ErrorOf([&] { DecodeBase64Text(GetParam()); }), "Invalid stream operation");
  EXPECT_EQ(ErrorOf([&] { DecodeSettingsFile(GetParam()); }), "Invalid stream operation");
}

// Zg and Zm8 lack their padding and so hold no complete group of four; with nothing decoded the
// call fails, unlike the 27 characters above.
INSTANTIATE_TEST_SUITE_P(Cases, FailingDecodeTest,
                         testing::Values("", "   ", "\r\n", "====", "Z", "Zg", "Zm8",
                                         "Z===", "!!!!", "\xef\xbb\xbf", "=Zm9v"));

// Blanks may stand before, behind and inside the text, as the line break after 10 characters does;
// none of them may shift the groups of four.
TEST(SettingsFileTest, SurroundingBlanksAndByteOrderMarkAreTolerated) {
  for (const std::string& bytes :
       {kExampleFile, kExampleFile + "\r\n", kExampleFile + "\n", "   " + kExampleFile,
        "\xef\xbb\xbf" + kExampleFile + "\r\n", "\t" + kExampleFile + " \0"s,
        kExampleFile.substr(0, 10) + "\r\n" + kExampleFile.substr(10)}) {
    EXPECT_EQ(DecodeSettingsFile(bytes), kExampleRecord);
  }
}

}  // namespace
}  // namespace ventrel

namespace ventrel {
namespace {

// Callers that word the error themselves learn which field failed and what it held.
TEST(FileRecordTest, BadFieldNamesItsField) {
  struct Case {
    std::string record;
    std::string field;
    std::string text;
  };
  // Six spaces fill the callsign, so each record has its 20 bytes and the bad text sits in
  // intervaloMin at offset 7, tonalidadeCW at 9 or rabichoMs at 16.
  for (const Case& c : {Case{"0      1A52118000800", "intervaloMin", "1A"},
                        Case{"0      10X2118000800", "tonalidadeCW", "X"},
                        Case{"0      105211800080 ", "rabichoMs", "080 "}}) {
    SCOPED_TRACE(c.record);
    try {
      ParseFileRecord(c.record);
      // ADD_FAILURE does not leave the function, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const FieldError& error) {
      EXPECT_EQ(error.field(), c.field);
      EXPECT_EQ(error.text(), c.text);
      EXPECT_EQ(std::string(error.what()), "\"" + c.text + "\" is an invalid integer");
    }
  }
}

}  // namespace
}  // namespace ventrel
