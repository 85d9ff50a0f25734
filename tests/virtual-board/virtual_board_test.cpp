/*
 * Checks the virtual board's frame checker and its saved state from the outside. The frame tests
 * build a write frame from settings and expect no problem, first at the range limits, then for
 * awkward callsigns and random settings; the parameterized suite damages the default frame in one
 * place, or replaces it whole, and expects a refusal. The state tests pass a BoardState through
 * its text form and through a file, and compare what comes back for equality. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>

#include "codec/frames.h"
#include "codec/settings.h"
#include "tests/fixtures/examples.h"
#include "tests/fixtures/random_settings.h"
#include "tools/virtual-board/board_state.h"
#include "tools/virtual-board/frame_check.h"

namespace ventrel::virtualboard {
namespace {

namespace fs = std::filesystem;

std::string FrameOf(const RepeaterSettings& settings) { return BuildWriteFrame(settings); }

TEST(FrameProblem, TakesFramesOfSettingsInRange) {
  // The numeric fields sit at their lower ends here and at their upper ends in `high`; the refused
  // cases below step just outside, such as 61 against 60 for the interval.
  RepeaterSettings low;
  low.intervaloMin = 1;
  low.tonalidadeCW = 0;
  low.velocidadeCW = 0;
  low.beep = 0;
  low.totSeg = 0;
  low.rabichoMs = 100;
  RepeaterSettings high;
  high.beaconAtivo = true;
  high.indicativo = "000000";  // fills the Morse field exactly
  high.intervaloMin = 60;
  high.tonalidadeCW = 8;
  high.velocidadeCW = 4;
  high.beep = 9;
  high.totSeg = 254;
  high.beepRotativo = true;
  high.rabichoMs = 1500;
  RepeaterSettings callsign;
  callsign.indicativo = "py2xyz";

  for (const RepeaterSettings& settings : {RepeaterSettings{}, low, high, callsign}) {
    EXPECT_EQ(FrameProblem(FrameOf(settings)), std::nullopt) << FrameOf(settings);
  }
}

// Bytes without a Morse code leave lone spaces: leading, doubled and trailing ones.
TEST(FrameProblem, TakesCallsignsWithBytesThatHaveNoCode) {
  for (const char* callsign : {"PY2 AB", "PU2-AB", "A/B", " AB", "-AB", "AB ", "A  B", "      ",
                               "     0", "~!@#$%", "0-0-0-"}) {
    RepeaterSettings settings;
    settings.indicativo = callsign;
    EXPECT_EQ(FrameProblem(FrameOf(settings)), std::nullopt)
        << "\"" << callsign << "\": " << FrameOf(settings);
  }
}

// Every shape of callsign up to six bytes: each byte has no code, the shortest code or the
// longest, so every placement of lone spaces between codes of both ends of the table is seen.
TEST(FrameProblem, TakesEveryShapeOfCallsign) {
  // In this order: no code at all, the one-dot code, and a code of five dashes.
  const std::string kinds = "-E0";
  std::size_t shapes = 0;
  for (std::size_t length = 0; length <= 6; ++length) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < length; ++i) count *= kinds.size();
    // Each n is read as a base-3 number, lowest digit first. With length 2, n = 5 gives digit 2,
    // then digit 1, so the callsign is "0E".
    for (std::size_t n = 0; n < count; ++n, ++shapes) {
      RepeaterSettings settings;
      for (std::size_t i = 0, rest = n; i < length; ++i, rest /= kinds.size())
        settings.indicativo.push_back(kinds[rest % kinds.size()]);
      ASSERT_EQ(FrameProblem(FrameOf(settings)), std::nullopt)
          << "\"" << settings.indicativo << "\": " << FrameOf(settings);
    }
  }
  // 1 + 3 + 9 + 27 + 81 + 243 + 729, the empty callsign included; another sum would mean the loops
  // skipped or repeated shapes.
  EXPECT_EQ(shapes, 1093u);
}

TEST(FrameProblem, TakesFramesOfRandomSettingsTheWindowCanHold) {
  const std::uint32_t seed = testing::PropertySeed();
  // Puts the seed into any failure message, so the same sequence of settings can be drawn again.
  SCOPED_TRACE("VENTREL_TEST_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  for (int i = 0; i < 20000; ++i) {
    const RepeaterSettings settings = testing::RandomSettings(random);
    const std::string frame = FrameOf(settings);
    // An assertion rather than an expectation, so the first bad frame ends the loop instead of
    // flooding the log.
    ASSERT_EQ(FrameProblem(frame), std::nullopt)
        << "settings " << i << ", callsign \"" << settings.indicativo << "\": " << frame;
  }
}

struct Broken {
  const char* name;
  std::size_t at;  // 0-based position to overwrite, or npos to use `frame` whole
  // Laid over the default frame from `at`, or the complete input when `at` is npos.
  std::string bytes;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.name; }

class FrameProblemRefuses : public ::testing::TestWithParam<Broken> {};

TEST_P(FrameProblemRefuses, BrokenFrame) {
  // The default frame passes the checker in the first test, so a refusal here comes from the
  // damage alone.
  std::string frame = FrameOf(RepeaterSettings{});
  const Broken& broken = GetParam();
  if (broken.at == std::string::npos) {
    frame = broken.bytes;
  } else {
    // Replaces as many bytes as it inserts, so the length stays right and cannot be the reason for
    // the refusal.
    frame.replace(broken.at, broken.bytes.size(), broken.bytes);
  }
  EXPECT_NE(FrameProblem(frame), std::nullopt) << frame;
}

constexpr std::size_t kWhole = std::string::npos;

// The Morse field covers positions 2 to 37: six codes of five dashes, each with its space, fill 36
// characters. A dot at 37 therefore has no room for its space, while seven one-dot codes take only
// 14 and break the limit on count, not on width. The zero byte needs an explicit length, or the
// string would end before it. The names become part of the test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameProblemRefuses,
    ::testing::Values(
        Broken{"Empty", kWhole, ""}, Broken{"ReadRequest", kWhole, "!"},
        Broken{"TooLong", kWhole, examples::kDefaultFrame + "0"},
        Broken{"TooShort", kWhole, examples::kDefaultFrame.substr(0, 50)}, Broken{"Marker", 0, "{"},
        Broken{"BeaconFlag", 1, "2"}, Broken{"RotatingFlag", 46, "x"},
        Broken{"MorseLetter", 2, "A"}, Broken{"MorseZeroByte", 2, std::string(".-\0 ", 4)},
        Broken{"MorseUnknownCode", 2, "...... "}, Broken{"MorseCodeWithoutItsSpace", 37, "."},
        Broken{"MorseSevenCharacters", 2, "      .- "},
        Broken{"MorseSevenCodes", 2, ". . . . . . . "}, Broken{"IntervalZero", 38, "00"},
        Broken{"IntervalHigh", 38, "61"}, Broken{"IntervalSign", 38, "+5"}, Broken{"Tone", 40, "9"},
        Broken{"Speed", 41, "5"}, Broken{"BeepNotDigit", 42, "a"}, Broken{"Tot", 43, "255"},
        Broken{"TotHex", 43, "$FF"}, Broken{"TailLow", 47, "0099"}, Broken{"TailHigh", 47, "1501"},
        Broken{"TailSpace", 47, " 800"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardState, FormatsAndParsesBackTheSame) {
  BoardState state;
  // Differs from the factory value, as does newFirmware, so a key lost on the way would show up as
  // a mismatch.
  state.plugged = false;
  state.newFirmware = false;
  state.armed = true;
  state.frame = FrameOf(RepeaterSettings{});
  // The trailing space must survive, since the states are compared whole.
  state.reply = "}1 short reply with spaces ";
  EXPECT_EQ(ParseState(FormatState(state)), state);
  EXPECT_EQ(ParseState(FormatState(FactoryState())), FactoryState());
}

// Covers carriage returns, blank lines, spaces around the equals sign, a capitalized key and
// value, and a comment after a value.
TEST(BoardState, ReadsWhatAPersonTyped) {
  const BoardState state = ParseState(
      "# my board\r\n"
      "Plugged = NO \r\n"
      "\r\n"
      "firmware=old   # cannot answer\r\n"
      "armed=yes\r\n"
      "frame=" +
      examples::FrameWith('1', ".- ") + "\r\n");
  EXPECT_FALSE(state.plugged);
  EXPECT_FALSE(state.newFirmware);
  EXPECT_TRUE(state.armed);
  EXPECT_EQ(state.frame, examples::FrameWith('1', ".- "));
  EXPECT_FALSE(state.reply.has_value());
}

TEST(BoardState, MissingKeysKeepTheFactoryValues) {
  EXPECT_EQ(ParseState(""), FactoryState());
  const BoardState state = ParseState("armed=yes\n");
  EXPECT_TRUE(state.plugged);
  EXPECT_TRUE(state.newFirmware);
  EXPECT_TRUE(state.armed);
  EXPECT_EQ(state.frame, FrameOf(RepeaterSettings{}));
}

TEST(BoardState, MissingFileIsAFactoryFreshBoardAndSavingReplacesIt) {
  const fs::path dir = fs::absolute("virtual-board-state-test");
  // Clears what an interrupted earlier run may have left, so that the first load really meets a
  // missing file.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "state.txt";
  EXPECT_EQ(LoadState(file), FactoryState());

  BoardState state = FactoryState();
  state.armed = true;
  SaveState(state, file);
  EXPECT_EQ(LoadState(file), state);
  // Changed before the second save, so a load that still saw the first file's contents would fail.
  state.armed = false;
  SaveState(state, file);
  EXPECT_EQ(LoadState(file), state);

  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ventrel::virtualboard
