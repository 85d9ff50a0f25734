/*
 * Checks the 51-byte text exchanged with the board in both directions. BuildWriteFrame lays
 * settings out as "}", the beacon flag, a Morse field padded to 36 bytes and 13 bytes of
 * fixed-width values; BuildSendArgument puts quotes around that text, and ParseBoardReply reads
 * the same layout back. The reply tests alter kExampleFrame at fixed offsets, so they depend on
 * its layout as much as on the parser. A bad number is reported before a short length, and both
 * errors are compared by their exact text.
 */
#include "codec/frames.h"

#include <gtest/gtest.h>

#include <string>

#include "codec/error.h"
#include "codec/morse.h"
#include "tests/fixtures/examples.h"

namespace ventrel {
namespace {

using examples::ExampleSettings;
using examples::kDefaultValueFields;
using examples::kExampleFrame;

TEST(WriteFrameTest, WorkedExample) {
  const std::string frame = BuildWriteFrame(ExampleSettings());
  EXPECT_EQ(frame, kExampleFrame);
  EXPECT_EQ(frame.size(), kWriteFrameBytes);
  const std::string argument = BuildSendArgument(ExampleSettings());
  EXPECT_EQ(argument, "\"" + kExampleFrame + "\"");
  EXPECT_EQ(argument.size(), 53u);
}

TEST(WriteFrameTest, EmptyCallsignGivesASpaceField) {
  EXPECT_EQ(BuildWriteFrame(RepeaterSettings{}), examples::kDefaultFrame);
}

// A digit's code is the longest there is, five signs and a space, so six of them take 6 * 6 = 36
// bytes and leave no padding. Byte 37, the last of the field, is then the final code's own space.
TEST(WriteFrameTest, SixZerosFillTheMorseFieldExactly) {
  RepeaterSettings s;
  s.indicativo = "000000";
  const std::string frame = BuildWriteFrame(s);
  ASSERT_EQ(frame.size(), kWriteFrameBytes);
  EXPECT_EQ(frame.substr(2, 36), MorseEncode("000000"));
  EXPECT_EQ(frame[37], ' ');
  EXPECT_EQ(frame.substr(38), kDefaultValueFields);
}

// Behind the Morse field come intervaloMin 01, tonalidadeCW 8, velocidadeCW 0, beep 9, totSeg 000,
// beepRotativo 1 and rabichoMs 0100; short numbers get leading zeros, so each field keeps its
// offset.
TEST(WriteFrameTest, EveryFieldAtItsPosition) {
  RepeaterSettings s;
  s.indicativo = "e";
  s.intervaloMin = 1;
  s.tonalidadeCW = 8;
  s.velocidadeCW = 0;
  s.beep = 9;
  s.totSeg = 0;
  s.beepRotativo = true;
  s.rabichoMs = 100;
  EXPECT_EQ(BuildWriteFrame(s), "}0. " + std::string(34, ' ') +
                                    "01809000"
                                    "1"
                                    "0100");
  s.intervaloMin = 60;
  s.totSeg = 254;
  s.rabichoMs = 1500;
  EXPECT_EQ(BuildWriteFrame(s).substr(38), "6080925411500");
}

// An overlong callsign is not cut: 7 * 6 = 42 Morse bytes push the 13 value bytes from offset 38
// to 44, and the frame grows from 51 to 57 bytes.
TEST(WriteFrameTest, LongCallsignShiftsTheLaterFields) {
  RepeaterSettings s;
  s.indicativo = "0000000";
  const std::string frame = BuildWriteFrame(s);
  EXPECT_EQ(frame.size(), 2 + 42 + 13u);
  EXPECT_EQ(frame.substr(2, 42), MorseEncode("0000000"));
  EXPECT_EQ(frame.substr(44), kDefaultValueFields);
}

// A field given as it is: pauses, blanks and bytes that are no code stay where they are, whatever
// the callsign of the settings says.
TEST(WriteFrameTest, GivenMorseFieldIsKeptByteForByte) {
  RepeaterSettings s = ExampleSettings();
  s.intervaloMin = 7;
  const std::string tail = "0752118000800";
  for (const std::string& field : {
           MorseEncode("PY/2-X") + std::string(36 - MorseEncode("PY/2-X").size(), ' '),
           "  .- \t-...\r\n..--.. x" + std::string(16, ' '),
           std::string(35, '-') + ".",
           std::string(36, ' '),
       }) {
    SCOPED_TRACE(field);
    ASSERT_EQ(field.size(), kMorseFieldBytes);
    EXPECT_EQ(BuildWriteFrame(s, field), "}1" + field + tail);
  }
}

// A field shorter than 36 bytes is filled with spaces, and an empty one gives the frame of an
// empty callsign. One of 40 bytes passes whole and moves the values behind it, so minding the
// length is left to the caller.
TEST(WriteFrameTest, GivenMorseFieldIsPaddedAndNeverCut) {
  const RepeaterSettings s;
  EXPECT_EQ(BuildWriteFrame(s, ". -"), examples::FrameWith('0', ". -"));
  EXPECT_EQ(BuildWriteFrame(s, ""), BuildWriteFrame(s));
  const std::string longer(40, '.');
  EXPECT_EQ(BuildWriteFrame(s, longer), examples::FrameWith('0', longer));
}

// The overload that takes settings must add nothing but the encoding of the callsign, in which the
// lower-case x gets the code of X. The quoting overload accepts text of any length.
TEST(WriteFrameTest, CallsignFrameIsTheFrameAroundItsMorseText) {
  RepeaterSettings s = ExampleSettings();
  s.indicativo = "PY/2-x";
  EXPECT_EQ(BuildWriteFrame(s), BuildWriteFrame(s, MorseEncode("PY/2-X")));
  EXPECT_EQ(BuildSendArgument(s), BuildSendArgument(BuildWriteFrame(s)));
  EXPECT_EQ(BuildSendArgument(std::string_view("}x")), "\"}x\"");
}

// What the board gave goes back unchanged: the frame built from a reply's values and its raw
// field is the reply's first 51 bytes, which the trimmed text and the decoded callsign are not.
TEST(BoardReplyTest, RawMorseFieldRebuildsTheReply) {
  const std::string numbers = "6080925411500";
  for (const std::string& field : {
           ".--. -.--  ..---  -..- " + std::string(13, ' '),
           " .- " + std::string(32, ' '),
           "\t.-\r-... " + std::string(23, ' ') + "  \n ",
           "..--.. ----- " + std::string(23, ' '),
           std::string(36, ' '),
       }) {
    SCOPED_TRACE(field);
    ASSERT_EQ(field.size(), kMorseFieldBytes);
    const std::string reply = "}1" + field + numbers;
    const BoardReply parsed = ParseBoardReply(reply + "\r\n");
    EXPECT_EQ(parsed.morseField, field);
    EXPECT_EQ(BuildWriteFrame(parsed.settings, parsed.morseField), reply);
  }
  const BoardReply pauses =
      ParseBoardReply("}1.--. -.--  ..---  -..- " + std::string(13, ' ') + numbers);
  // The doubled spaces are pauses that decode to nothing, so encoding PY2X again gives single
  // spaces and another frame.
  EXPECT_EQ(pauses.settings.indicativo, "PY2X");
  EXPECT_NE(BuildWriteFrame(pauses.settings), BuildWriteFrame(pauses.settings, pauses.morseField));
}

TEST(BoardReplyTest, ParsesTheWorkedExample) {
  const BoardReply reply = ParseBoardReply(kExampleFrame);
  EXPECT_EQ(reply.settings, ExampleSettings());
  EXPECT_EQ(reply.morseText, ".- -... .---- -.-. -.. .");
}

// Only a callsign in capitals whose characters all have codes survives the trip unchanged. The
// totSeg of 7 travels as 007, and the second pass turns both flags off and the callsign into 36
// spaces.
TEST(BoardReplyTest, RoundTripsEveryField) {
  RepeaterSettings s;
  s.beaconAtivo = true;
  s.indicativo = "PY2Z09";
  s.intervaloMin = 60;
  s.tonalidadeCW = 0;
  s.velocidadeCW = 4;
  s.beep = 0;
  s.totSeg = 7;
  s.beepRotativo = true;
  s.rabichoMs = 1500;
  EXPECT_EQ(ParseBoardReply(BuildWriteFrame(s)).settings, s);
  s.beaconAtivo = false;
  s.beepRotativo = false;
  s.indicativo = "";
  EXPECT_EQ(ParseBoardReply(BuildWriteFrame(s)).settings, s);
}

TEST(BoardReplyTest, IgnoresBytesAfterTheLastField) {
  const BoardReply reply = ParseBoardReply(kExampleFrame + "\r\nXYZ garbage");
  EXPECT_EQ(reply.settings, ExampleSettings());
}

TEST(BoardReplyTest, AllSpaceMorseFieldIsAnEmptyCallsign) {
  const BoardReply reply = ParseBoardReply(BuildWriteFrame(RepeaterSettings{}));
  EXPECT_EQ(reply.settings.indicativo, "");
  EXPECT_EQ(reply.morseText, "");
}

TEST(BoardReplyTest, MorseFieldIsTrimmedOfAllBlanks) {
  std::string reply = kExampleFrame;
  reply.replace(2, 3, "\t\r ");  // ".- " becomes blanks
  // Offset 36 lies in the padding behind the last code, so the trim at the end has to take line
  // feeds too.
  reply[36] = '\n';
  const BoardReply parsed = ParseBoardReply(reply);
  EXPECT_EQ(parsed.morseText, "-... .---- -.-. -.. .");
  EXPECT_EQ(parsed.morseField, reply.substr(2, kMorseFieldBytes));
  EXPECT_EQ(parsed.settings.indicativo, "B1CDE");
}

TEST(BoardReplyTest, FlagsAreTrueOnlyForOne) {
  for (char flag : {'0', '2', 'x', ' ', '\0'}) {
    std::string reply = kExampleFrame;
    reply[1] = flag;
    reply[46] = flag;
    const BoardReply parsed = ParseBoardReply(reply);
    EXPECT_FALSE(parsed.settings.beaconAtivo) << int{flag};
    EXPECT_FALSE(parsed.settings.beepRotativo) << int{flag};
  }
  std::string reply = kExampleFrame;
  reply[46] = '1';
  EXPECT_TRUE(ParseBoardReply(reply).settings.beepRotativo);
}

TEST(BoardReplyTest, NumbersAreNotRangeChecked) {
  std::string reply = kExampleFrame;
  // Splits into 99, 9, 9, 9, 999, 0 and 9999: the field widths alone bound the numbers.
  reply.replace(38, 13, "9999999909999");
  const RepeaterSettings s = ParseBoardReply(reply).settings;
  EXPECT_EQ(s.intervaloMin, 99);
  EXPECT_EQ(s.tonalidadeCW, 9);
  EXPECT_EQ(s.velocidadeCW, 9);
  EXPECT_EQ(s.beep, 9);
  EXPECT_EQ(s.totSeg, 999);
  EXPECT_EQ(s.rabichoMs, 9999);
  reply.replace(38, 2, " 5");  // leading spaces are skipped by the conversion
  EXPECT_EQ(ParseBoardReply(reply).settings.intervaloMin, 5);
}

// Gives the message of the Error thrown for the reply, or a fixed text that matches no expected
// message if parsing succeeds. Other exceptions pass through and fail the test.
std::string ErrorOf(std::string_view reply) {
  try {
    ParseBoardReply(reply);
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

struct BadReplyCase {
  std::size_t position;  // from 1
  std::string bytes;
  std::string message;
};

class BadReplyFieldTest : public testing::TestWithParam<BadReplyCase> {};

TEST_P(BadReplyFieldTest, StopsWithTheConversionError) {
  std::string reply = kExampleFrame;
  // Position 39 is offset 38. As many bytes are taken out as are put in, so the reply keeps its 51
  // bytes and its length cannot be what fails.
  reply.replace(GetParam().position - 1, GetParam().bytes.size(), GetParam().bytes);
  EXPECT_EQ(ErrorOf(reply), GetParam().message);
}

// Blanks are skipped before a number but not after it, and a lone blank or sign is no number. The
// last case spoils positions 39 to 43, which is four fields, and the error quotes the two bytes of
// the first.
INSTANTIATE_TEST_SUITE_P(Cases, BadReplyFieldTest,
                         testing::Values(BadReplyCase{39, "1X", "\"1X\" is an invalid integer"},
                                         BadReplyCase{39, "5 ", "\"5 \" is an invalid integer"},
                                         BadReplyCase{41, "X", "\"X\" is an invalid integer"},
                                         BadReplyCase{42, " ", "\" \" is an invalid integer"},
                                         BadReplyCase{43, "-", "\"-\" is an invalid integer"},
                                         BadReplyCase{44, "1 0", "\"1 0\" is an invalid integer"},
                                         BadReplyCase{48, "080O", "\"080O\" is an invalid integer"},
                                         // The earlier field fails first.
                                         BadReplyCase{39, "AAAAA",
                                                      "\"AA\" is an invalid integer"}));

class ShortReplyTest : public testing::TestWithParam<std::size_t> {};

TEST_P(ShortReplyTest, EndsBeforeItsLastFieldIsAnError) {
  const std::size_t length = GetParam();
  EXPECT_EQ(ErrorOf(kExampleFrame.substr(0, length)),
            "Resposta da placa incompleta: " + std::to_string(length) +
                " bytes recebidos, 51 esperados.");
}

// The lengths end inside fields as well as between them: 39 leaves one digit of intervaloMin,
// which still converts, and 50 lacks the last digit of rabichoMs. A number that is cut or absent
// must lead to the length message.
INSTANTIATE_TEST_SUITE_P(Lengths, ShortReplyTest,
                         testing::Values(0, 1, 2, 37, 39, 40, 41, 43, 45, 46, 47, 50));

// The 45 bytes also cut totSeg short, yet the X at offset 40, in tonalidadeCW, is what gets
// reported.
TEST(ShortReplyTest, ABadFieldInsideAShortReplyFailsFirst) {
  std::string reply = kExampleFrame.substr(0, 45);
  reply[40] = 'X';
  EXPECT_EQ(ErrorOf(reply), "\"X\" is an invalid integer");
}

}  // namespace
}  // namespace ventrel
