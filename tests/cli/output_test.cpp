// What ventrel-cli says goes out at once, in order, and a stream that fails is counted.
#include "cli/output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ventrel::cli {
namespace {

// Both streams in one log, in the order the writes came; a stream can be made to fail.
struct Streams {
  std::vector<std::string> log;
  std::optional<std::string> outFails;
  std::optional<std::string> errFails;
  int outCalls = 0;
  int errCalls = 0;

  Output Make() {
    return Output(
        [this](std::string_view text) {
          ++outCalls;
          if (!outFails) log.push_back("out:" + std::string(text));
          return outFails;
        },
        [this](std::string_view text) {
          ++errCalls;
          if (!errFails) log.push_back("err:" + std::string(text));
          return errFails;
        });
  }
};

TEST(OutputTest, EachPieceGoesOutWhenItIsSaid) {
  Streams streams;
  Output output = streams.Make();
  output.Step("Lendo a placa...");
  EXPECT_EQ(streams.log, (std::vector<std::string>{"err:Lendo a placa...\n"}));
  output.Print("Configurações enviadas com sucesso!\n");
  output.Warning("\x1b[2J\ttab");
  output.Print("");
  EXPECT_EQ(streams.log, (std::vector<std::string>{"err:Lendo a placa...\n",
                                                   "out:Configurações enviadas com sucesso!\n",
                                                   "err:ventrel-cli: aviso: \\x1b[2J\\ttab\n"}));
  EXPECT_EQ(streams.outCalls, 1) << "nothing to print is no write";
  EXPECT_EQ(output.FinalExitCode(0), 0);
}

TEST(OutputTest, FailedStandardOutputIsSaidOnceAndTheRestDropped) {
  Streams streams;
  streams.outFails = "No space left\non device";
  Output output = streams.Make();
  output.Print("a\n");
  output.Print("b\n");
  output.Step("Lendo a placa de novo para conferir...");
  EXPECT_EQ(streams.outCalls, 1);
  EXPECT_EQ(
      streams.log,
      (std::vector<std::string>{
          "err:ventrel-cli: Não foi possível escrever na saída padrão: No space left on device.\n",
          "err:Lendo a placa de novo para conferir...\n"}));
}

TEST(OutputTest, FailedStandardErrorIsNotWrittenAgain) {
  Streams streams;
  streams.errFails = "Bad file descriptor";
  Output output = streams.Make();
  output.Step("Gravando na placa...");
  output.Error("second");
  output.Print("Configurações enviadas com sucesso!\n");
  EXPECT_EQ(streams.errCalls, 1);
  EXPECT_EQ(streams.log, (std::vector<std::string>{"out:Configurações enviadas com sucesso!\n"}));
}

// Each kind of line with its prefix; -q leaves out the steps and the notes alone.
TEST(OutputTest, KindsOfLinesAndQuiet) {
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "default");
    Streams streams;
    Output output = streams.Make();
    if (quiet) output.BeQuiet();
    output.Step("Lendo a placa...");
    output.Note("n");
    output.Warning("w");
    output.Error("e");
    output.Print("r\n");
    std::vector<std::string> expected;
    if (!quiet) expected = {"err:Lendo a placa...\n", "err:ventrel-cli: nota: n\n"};
    for (const char* line : {"err:ventrel-cli: aviso: w\n", "err:ventrel-cli: e\n", "out:r\n"})
      expected.emplace_back(line);
    EXPECT_EQ(streams.log, expected);
  }
}

// A pipe whose reader went away takes nothing more, and nobody is told; the exit code still
// says whether the board was written.
TEST(OutputTest, ReaderThatWentAwayIsNotTold) {
  for (const bool boardChanged : {false, true}) {
    std::vector<std::string> log;
    Output output(
        [](std::string_view) {
          return std::optional<WriteFailure>(WriteFailure("Broken pipe", true));
        },
        [&log](std::string_view text) {
          log.emplace_back(text);
          return std::optional<WriteFailure>();
        });
    output.Print("a\n");
    if (boardChanged) output.BoardChanged();
    output.Print("b\n");
    output.Step("Gravando na placa...");
    EXPECT_EQ(log, (std::vector<std::string>{"Gravando na placa...\n"}));
    EXPECT_EQ(output.FinalExitCode(0), boardChanged ? 4 : 3);
    EXPECT_EQ(output.FinalExitCode(5), 5);
  }
}

// A stream that failed turns a success into 3, or into 4 once the board took a frame, and leaves
// a failure's own code.
TEST(OutputTest, FinalExitCode) {
  struct Case {
    bool outFails;
    bool errFails;
    bool boardChanged;
    int code;
    int final;
  };
  for (const Case& c : {Case{false, false, false, 0, 0}, Case{false, false, false, 2, 2},
                        Case{true, false, false, 0, 3}, Case{false, true, false, 0, 3},
                        Case{true, true, false, 0, 3}, Case{true, false, false, 1, 1},
                        Case{false, true, false, 2, 2}, Case{false, false, true, 0, 0},
                        Case{true, false, true, 0, 4}, Case{false, true, true, 0, 4},
                        Case{true, true, true, 0, 4}, Case{true, false, true, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.outFails << c.errFails << c.boardChanged << c.code);
    Streams streams;
    if (c.outFails) streams.outFails = "closed";
    if (c.errFails) streams.errFails = "closed";
    Output output = streams.Make();
    output.Print("x\n");
    if (c.boardChanged) output.BoardChanged();
    output.Note("y");
    EXPECT_EQ(output.FinalExitCode(c.code), c.final);
  }
}

}  // namespace
}  // namespace ventrel::cli
