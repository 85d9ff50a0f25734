// read: the board's values as it gives them, --json and --save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codec/frames.h"
#include "codec/morse.h"
#include "codec/settings.h"
#include "codec/settingsfile.h"
#include "tests/cli/cli_test.h"
#include "tests/fixtures/examples.h"

namespace ventrel::cli_test {
namespace {

using CliRead = CliTest;

// Runs read, and some writes, against a simulated board and checks the exit code, what each stream
// carries and whether a file was saved. A test that needs a special board puts its state in place
// before calling BoardCli; the others meet the factory state. Failures of the board end with code
// 1 and leave no file, while a failed save ends with 3 after the values were shown. Values are
// shown as the board gave them but saved as the window would hold them.
TEST_F(CliRead, UnpluggedBoardIsNotFoundAndNothingIsSaved) {
  WriteStateText("plugged=no\n");
  // The file is a good one, so the failure of the second write comes from the absent board and not
  // from its input.
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(RepeaterSettings{}));
  ExpectFailure(BoardCli({"write", "--beacon", "on"}), 1, kWriting + std::string(kNotFound));
  ExpectFailure(BoardCli({"write", "club.rpcfg"}), 1, kWriting + std::string(kNotFound));
  ExpectFailure(BoardCli({"read", "--save", "back.rpcfg"}), 1, kReading + std::string(kNotFound));
  EXPECT_FALSE(fs::exists(work_ / "back.rpcfg"));
  // The frame still equals the factory one, so neither write changed the board.
  EXPECT_EQ(BoardFrame(), vb::FactoryState().frame);
}

// The same board accepts a write with code 0 and then fails a read with 1. The read must leave
// standard output without JSON and create no file.
TEST_F(CliRead, OldFirmwareTakesSettingsButHasNoDataToRead) {
  WriteStateText("firmware=old\n");
  ExpectDone(BoardCli({"write", "--tail", "900"}), kWritten, kWriting);
  ExpectFailure(BoardCli({"read", "--save", "back.rpcfg", "--json"}), 1,
                kReading + std::string(kNoData));
  EXPECT_FALSE(fs::exists(work_ / "back.rpcfg"));
}

TEST_F(CliRead, BadRepliesEndTheReadWithoutSaving) {
  const std::string morse = ".- -... .---- ";
  const std::string good = examples::FrameWith('1', morse);
  std::string letter = good;
  letter[40] = 'X';
  // The replies below are one with a letter in a number's place, at index 40, and one cut to 47
  // characters. With the two line-end bytes the cut one counts as 49 of the 51 expected.
  struct Case {
    std::string reply;
    std::string err;
  };
  // receive.exe ends the reply with a carriage return and a line feed.
  for (const Case& c :
       {Case{letter, "Resposta da placa: campo Tonalidade CW inválido: \"X\" não é um número.\n"},
        Case{good.substr(0, 47),
             "Resposta da placa incompleta: 49 bytes recebidos, 51 esperados.\n"}}) {
    SCOPED_TRACE(c.reply);
    vb::BoardState state = vb::FactoryState();
    state.reply = c.reply;
    WriteState(state);
    ExpectFailure(BoardCli({"read", "--save", "back.rpcfg"}), 1,
                  kReading + std::string(kProgram) + c.err);
    EXPECT_FALSE(fs::exists(work_ / "back.rpcfg"));
  }
}

// A script pipes --json into a JSON reader: nothing else may be on standard output.
TEST_F(CliRead, JsonIsAloneOnStandardOutput) {
  const RepeaterSettings held = Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500);
  vb::BoardState state = vb::FactoryState();
  state.frame = BuildWriteFrame(held);
  WriteState(state);
  // Both orders of the options must give the same result. The second round saves over the file of
  // the first.
  for (const Arguments& arguments : {Arguments{"read", "--json", "--save", "kept.rpcfg"},
                                     Arguments{"read", "--save", "kept.rpcfg", "--json"}}) {
    SCOPED_TRACE(arguments[1]);
    const testing::ProgramRun run = BoardCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FromJson(run.out), held) << run.out;
    EXPECT_EQ(run.out.find(kSaved), std::string::npos) << run.out;
    // This is an ASSERT because the next line cuts the progress text off the front, which makes
    // sense only if it is there. With --json the saved message follows it on standard error, not
    // on standard output.
    ASSERT_EQ(run.err.rfind(kReading, 0), 0u) << run.err;
    ExpectSavedMessage(run.err.substr(std::string(kReading).size()), work_ / "kept.rpcfg");
    EXPECT_EQ(ReadBytes(work_ / "kept.rpcfg"), SavedByWindow(held));
  }
}

TEST_F(CliRead, ReadShowsValuesAsTheBoardGivesThemAndWarns) {
  vb::BoardState state = vb::FactoryState();
  // Three values break the window's limits: eight letters where six fit, 99 minutes where 60 is
  // the most, and a tail of 9999 where 1500 is. E and T are one Morse symbol each, which keeps the
  // long callsign short.
  state.reply = BuildWriteFrame(Settings(true, "ETETETET", 99, 5, 2, 1, 180, false, 9999));
  WriteState(state);
  const std::string warnings =
      "ventrel-cli: aviso: Indicativo \"ETETETET\" tem mais de 6 caracteres; a janela usa "
      "\"ETETET\".\n"
      "ventrel-cli: aviso: Intervalo 99 está fora da faixa de 1 a 60; a janela usa 60.\n"
      "ventrel-cli: aviso: Rabicho 9999 está fora da faixa de 100 a 1500; a janela usa 1500.\n";
  const std::string values =
      "Ativado: sim\n"
      "Indicativo: ETETETET\n"
      "Intervalo: 99 minutos\n"
      "Tonalidade CW: 900 Hz\n"
      "Velocidade de Cadência do CW: Média\n"
      "Bip: Bip 1\n"
      "Tempo Max de Transmissão: 180 segundos\n"
      "Ativar Bip Rotativo - Trocar Automaticamente: não\n"
      "Rabicho: 9999 milissegundos\n";
  const testing::ProgramRun read = BoardCli({"read", "--save", "back.rpcfg"});
  // Values out of range give warnings, not a failure, so the code stays 0.
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(read.err, kReading + warnings);
  ASSERT_EQ(read.out.substr(0, values.size()), values);
  ExpectSavedMessage(read.out.substr(values.size()), work_ / "back.rpcfg");
  // Saved as the window would save them after this read.
  EXPECT_EQ(ReadBytes(work_ / "back.rpcfg"),
            SavedByWindow(Settings(true, "ETETET", 60, 5, 2, 1, 180, false, 1500)));

  // JSON carries the raw values too: the interval is 99 here, although the file saved above holds
  // 60. The warnings stay on standard error.
  const testing::ProgramRun json = BoardCli({"read", "--json"});
  EXPECT_EQ(json.err, kReading + warnings);
  EXPECT_EQ(FromJson(json.out), Settings(true, "ETETETET", 99, 5, 2, 1, 180, false, 9999));
}

// A read whose save fails has still read the board: the values are shown, then the error.
TEST_F(CliRead, ReadShowsTheValuesWhenTheSaveFails) {
  const std::string error =
      "ventrel-cli: no-such-folder/x.rpcfg: não foi possível gravar: a pasta não existe (";
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    Arguments read{"read", "--save", "no-such-folder/x.rpcfg"};
    if (json) read.push_back("--json");
    const testing::ProgramRun run = BoardCli(read);
    // The code is 3, for the file that could not be written, and not the 1 of a failed read.
    EXPECT_EQ(run.exitCode, 3);
    if (json) {
      EXPECT_EQ(FromJson(run.out), RepeaterSettings{});
    } else {
      EXPECT_EQ(run.out, kDefaultsText);
    }
    ASSERT_EQ(run.err.rfind(std::string(kReading) + error, 0), 0u) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - 3), ").\n") << run.err;
    // Two line ends are the progress line and the error, so no warning or saved message came
    // between or after them.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  }
  EXPECT_FALSE(fs::exists(work_ / "no-such-folder"));
}

}  // namespace
}  // namespace ventrel::cli_test
