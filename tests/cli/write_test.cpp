// write: a file or the value options to the board, the tools' folder, --verify.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codec/frames.h"
#include "codec/morse.h"
#include "codec/settings.h"
#include "codec/settingsfile.h"
#include "files/path_text.h"
#include "tests/cli/cli_test.h"
#include "tests/fixtures/examples.h"

namespace ventrel::cli_test {
namespace {

using CliWrite = CliTest;

// One write and the read that follows it. What is sent and what is read are kept apart because the
// board's answer can differ from the options: the callsign comes back in upper case and without
// characters that have no Morse code.
struct BoardCase {
  const char* name;
  Arguments options;
  RepeaterSettings sent;  // as the options give them
  RepeaterSettings read;  // as the board gives them back
  std::string text;       // the read's nine lines
  // Stays empty for a case that draws no note; when present, it is expected before the progress
  // message.
  std::string note = "";  // what the write says on standard error
};

// The first case gives one option at its default value, since a write with no values at all is
// refused. The other two reach the lists by both routes: "--tone 3" is an index counted from 0 and
// prints as 700 Hz, while "1.200 Hz" is an entry's text and stands for index 8.
std::vector<BoardCase> BoardCases() {
  return {
      {"defaults", {"--beacon", "off"}, RepeaterSettings{}, RepeaterSettings{}, kDefaultsText},
      {"numbers",
       {"--beacon", "on", "--callsign", "py2xyz", "--interval", "15", "--tone", "3", "--speed", "4",
        "--beep", "7", "--tot", "0", "--rotating", "on", "--tail", "1500"},
       Settings(true, "py2xyz", 15, 3, 4, 7, 0, true, 1500),
       Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500),
       "Ativado: sim\n"
       "Indicativo: PY2XYZ\n"
       "Intervalo: 15 minutos\n"
       "Tonalidade CW: 700 Hz\n"
       "Velocidade de Cadência do CW: Super Lenta\n"
       "Bip: Bip 7\n"
       "Tempo Max de Transmissão: 0 segundos\n"
       "Ativar Bip Rotativo - Trocar Automaticamente: sim\n"
       "Rabicho: 1500 milissegundos\n"},
      {"list texts and range ends",
       {"--callsign", "A1 B", "--interval", "60", "--tone", "1.200 Hz", "--speed", "Super Rápida",
        "--beep", "Sem bip", "--tot", "254", "--tail", "100", "--beacon", "off", "--rotating",
        "off"},
       Settings(false, "A1 B", 60, 8, 0, 0, 254, false, 100),
       // A space has no Morse code: the board gives the callsign back without it.
       Settings(false, "A1B", 60, 8, 0, 0, 254, false, 100),
       "Ativado: não\n"
       "Indicativo: A1B\n"
       "Intervalo: 60 minutos\n"
       "Tonalidade CW: 1.200 Hz\n"
       "Velocidade de Cadência do CW: Super Rápida\n"
       "Bip: Sem bip\n"
       "Tempo Max de Transmissão: 254 segundos\n"
       "Ativar Bip Rotativo - Trocar Automaticamente: não\n"
       "Rabicho: 100 milissegundos\n",
       "ventrel-cli: nota: Indicativo \"A1 B\": \" \" não tem código Morse; a placa envia uma "
       "pausa no "
       "lugar.\n"},
  };
}

TEST_F(CliWrite, WriteFromOptionsThenReadBack) {
  for (const BoardCase& c : BoardCases()) {
    SCOPED_TRACE(c.name);
    Arguments write{"write"};
    // Options left out go to the board at their defaults, not at the values it held, so a case
    // inherits nothing from the one before it.
    write.insert(write.end(), c.options.begin(), c.options.end());
    ExpectDone(BoardCli(write), kWritten, c.note + kWriting);
    // The frame is checked before any read, against the values as sent. An error in writing thus
    // shows up apart from an error in reading.
    EXPECT_EQ(BoardFrame(), BuildWriteFrame(c.sent));

    ExpectDone(BoardCli({"read"}), c.text, kReading);
    // A second read of the same frame, so that the text and the JSON are both checked against one
    // write.
    const testing::ProgramRun json = BoardCli({"read", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.err, kReading);
    EXPECT_EQ(FromJson(json.out), c.read);
  }
}

TEST_F(CliWrite, WriteFromAFileThenReadBackAndSave) {
  // The arguments follow the order of the printed lines: beacon, callsign, interval, tone, speed,
  // beep, time-out, rotating beep, tail. Tone 0 therefore prints as 400 Hz and speed 3 as "Lenta".
  const RepeaterSettings settings = Settings(true, "PU2ABC", 5, 0, 3, 9, 30, true, 450);
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(settings));

  ExpectDone(BoardCli({"write", "club.rpcfg"}), kWritten, kWriting);
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(settings));

  const testing::ProgramRun read = BoardCli({"read", "--save", "back.rpcfg"});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(read.err, kReading);
  const std::string values =
      "Ativado: sim\n"
      "Indicativo: PU2ABC\n"
      "Intervalo: 5 minutos\n"
      "Tonalidade CW: 400 Hz\n"
      "Velocidade de Cadência do CW: Lenta\n"
      "Bip: Bip 9\n"
      "Tempo Max de Transmissão: 30 segundos\n"
      "Ativar Bip Rotativo - Trocar Automaticamente: sim\n"
      "Rabicho: 450 milissegundos\n";
  // Must be a fatal check: if the output were shorter than the nine lines, the substr below would
  // start past its end and throw.
  ASSERT_EQ(read.out.substr(0, values.size()), values);
  ExpectSavedMessage(read.out.substr(values.size()), work_ / "back.rpcfg");
  // Compared byte for byte, so a file read back from the board must equal the one the window saves
  // for the same values.
  EXPECT_EQ(ReadBytes(work_ / "back.rpcfg"), SavedByWindow(settings));
  EXPECT_FALSE(fs::exists(tools_ / "back.rpcfg")) << "file names stay relative to work/";
}

TEST_F(CliWrite, WriteFromAFileSendsWhatTheWindowHoldsAfterLoadingIt) {
  // Loaded into the window, these are clamped or, for a list, left at its default entry.
  const RepeaterSettings inFile = Settings(true, "ab1", 0, 9, 7, 3, 999, false, 9999);
  WriteBytes(work_ / "odd.rpcfg", SavedByWindow(inFile));

  // Printed as they are, with a warning per value saying what the window uses instead.
  const std::string warnings =
      "ventrel-cli: aviso: Intervalo 0 está fora da faixa de 1 a 60; a janela usa 1.\n"
      "ventrel-cli: aviso: Tonalidade CW 9 não está na lista (de 0 a 8); a janela fica com \"900 "
      "Hz\".\n"
      "ventrel-cli: aviso: Velocidade de Cadência do CW 7 não está na lista (de 0 a 4); a janela "
      "fica com "
      "\"Média\".\n"
      "ventrel-cli: aviso: Tempo Max de Transmissão 999 está fora da faixa de 0 a 254; a janela "
      "usa 254.\n"
      "ventrel-cli: aviso: Rabicho 9999 está fora da faixa de 100 a 1500; a janela usa 1500.\n";
  // Showing a file reports its contents and does not correct them. Tone 9 and speed 7 have no list
  // entry to print, so the bare index appears; the callsign is still put in upper case.
  ExpectDone(Cli({"show", "odd.rpcfg"}),
             "Ativado: sim\n"
             "Indicativo: AB1\n"
             "Intervalo: 0 minutos\n"
             "Tonalidade CW: 9\n"
             "Velocidade de Cadência do CW: 7\n"
             "Bip: Bip 3\n"
             "Tempo Max de Transmissão: 999 segundos\n"
             "Ativar Bip Rotativo - Trocar Automaticamente: não\n"
             "Rabicho: 9999 milissegundos\n",
             warnings);
  // The JSON keeps the uncorrected numbers too, and the warnings stay on standard error, where
  // they cannot spoil the parsing of standard output.
  const testing::ProgramRun json = Cli({"show", "--json", "odd.rpcfg"});
  EXPECT_EQ(json.err, warnings);
  EXPECT_EQ(FromJson(json.out), Settings(true, "AB1", 0, 9, 7, 3, 999, false, 9999));
  ExpectDone(BoardCli({"write", "odd.rpcfg"}), kWritten, warnings + kWriting);
  // Here the corrections take effect: interval 0 goes out as 1, tone 9 as entry 5 (900 Hz), speed
  // 7 as entry 2 ("Média"), time-out 999 as 254 and tail 9999 as 1500. The callsign is expected
  // padded with spaces to six characters.
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(Settings(true, "AB1   ", 1, 5, 2, 3, 254, false, 1500)));
}

TEST_F(CliWrite, ToolsFolderDefaultsToTheWorkingDirectory) {
  // No --tools is given below, so the tools are looked for in the current directory, which has to
  // be the tools' folder before the first run.
  fs::current_path(tools_);
  ExpectDone(Cli({"write", "--callsign", "AB1"}), kWritten, kWriting);
  // Only the callsign was given; the other values are the defaults.
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(Settings(false, "AB1", 10, 5, 2, 1, 180, false, 800)));
  const testing::ProgramRun json = Cli({"read", "--json"});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(FromJson(json.out).indicativo, "AB1");
}

TEST_F(CliWrite, MissingToolsAndFolders) {
  // Three folders are prepared, each with one tool more than the last: none, the send tool, then
  // send and receive. Each stops a command at a different tool.
  const fs::path empty = stage_ / "empty";
  fs::create_directories(empty);
  const fs::path sendOnly = stage_ / "send-only";
  fs::create_directories(sendOnly);
  fs::copy_file(tools_ / fs::path(VENTREL_SEND_EXE).filename(),
                sendOnly / fs::path(VENTREL_SEND_EXE).filename());

  struct Case {
    Arguments arguments;
    int exitCode;
    std::string err;
  };
  const fs::path noReaper = stage_ / "no-reaper";
  fs::create_directories(noReaper);
  for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE})
    fs::copy_file(tools_ / fs::path(tool).filename(), noReaper / fs::path(tool).filename());

  const std::string kPrefix = "ventrel-cli: ";
  // The window's text, then the folder of --tools and what to do, on one line.
  const auto missing = [this](const std::string& tool, const char* folder) {
    // The program prints the resolved folder, not the "../empty" that was typed, so the expected
    // path is normalised and given the platform's separators in the same way.
    return "Erro: Arquivo " + tool + " não foi encontrado! Procurado em: " +
           PathText((stage_ / folder).lexically_normal().make_preferred()) +
           " (--tools). Copie para essa pasta as ferramentas do fabricante da placa, ou dê com "
           "--tools a pasta em que elas estão.";
  };
  // The first tool found missing is the one named, in the order send, receive, reaper; a read from
  // an empty folder therefore complains about send.exe. Since set reads before it writes, a
  // missing receive.exe stops it with nothing written and exit code 1. A write with --verify has
  // already sent its values by then and ends with 5. A folder that cannot be opened is a usage
  // error, 2.
  for (const Case& c : {
           Case{{"write", "--tools", "../empty", "--beacon", "on"},
                1,
                kPrefix + missing("send.exe", "empty") + "\n"},
           Case{{"read", "--tools", "../empty"}, 1, kPrefix + missing("send.exe", "empty") + "\n"},
           Case{{"read", "--tools", "../send-only"},
                1,
                kPrefix + missing("receive.exe", "send-only") + "\n"},
           Case{{"read", "--tools", "../no-reaper"},
                1,
                kPrefix + missing("reaper.exe", "no-reaper") + "\n"},
           Case{{"set", "--tools", "../send-only", "--tail", "900"},
                1,
                kPrefix + missing("receive.exe", "send-only") + " Nada foi gravado.\n"},
           Case{{"write", "--tools", "../send-only", "--tail", "900", "--verify"},
                5,
                // Written: the read that checks finds its tools missing.
                kWriting +
                    std::string("ventrel-cli: Configurações enviadas, mas a conferência falhou: ") +
                    missing("receive.exe", "send-only") + "\n"},
           Case{{"write", "--tools", "../nowhere", "--beacon", "on"},
                2,
                "ventrel-cli: --tools: a pasta \"../nowhere\" não pôde ser aberta.\n"},
       }) {
    // Traces the folder, which has to stay the third argument of each case.
    SCOPED_TRACE(c.arguments[2]);
    const testing::ProgramRun run = Cli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
    // Only the write with --verify reached the board, and only to write: none was armed.
    if (fs::exists(stateFile_)) {
      // The state file left by the --verify case is still there for the case after it, so the
      // check runs again then.
      EXPECT_FALSE(vb::LoadState(stateFile_).armed);
    }
  }
}

// The message is kept without the program's name and the line end, which the test adds, so one
// text serves both commands.
struct RefusedCase {
  Arguments options;
  std::string err;
};

std::vector<RefusedCase> RefusedCases() {
  // Both tone cases end with the same list of entries.
  const std::string tones =
      "\"400 Hz\", \"500 Hz\", \"600 Hz\", \"700 Hz\", \"800 Hz\", \"900 Hz\", \"1.000 Hz\", "
      "\"1.100 Hz\", \"1.200 Hz\".";
  // The cases sit just outside the limits: 0 and 61 for 1 to 60, 255 for 0 to 254, 99 for 100 to
  // 1500. A number of twenty digits must be reported as out of range, not as something other than
  // a number. "+5" is refused although StrToIntStrict takes it, so options follow a narrower
  // syntax. "PYÇ" is short enough and fails for its accent alone, and "ON" shows that case
  // matters.
  return {
      {{"--interval", "0"}, "--interval: 0 está fora da faixa de 1 a 60."},
      {{"--interval", "61"}, "--interval: 61 está fora da faixa de 1 a 60."},
      {{"--interval", "abc"}, "--interval: \"abc\" não é um número; use de 1 a 60."},
      {{"--interval", "+5"}, "--interval: \"+5\" não é um número; use de 1 a 60."},
      {{"--tot", "255"}, "--tot: 255 está fora da faixa de 0 a 254."},
      {{"--tot=-1"}, "--tot: -1 está fora da faixa de 0 a 254."},
      {{"--tail", "99"}, "--tail: 99 está fora da faixa de 100 a 1500."},
      {{"--tail", "99999999999999999999"},
       "--tail: 99999999999999999999 está fora da faixa de 100 a 1500."},
      {{"--tone", "9"}, "--tone: \"9\" não é um número de 0 a 8 nem um texto da lista: " + tones},
      {{"--tone", "950 Hz"},
       "--tone: \"950 Hz\" não é um número de 0 a 8 nem um texto da lista: " + tones},
      {{"--speed", "médio"},
       "--speed: \"médio\" não é um número de 0 a 4 nem um texto da lista: \"Super Rápida\", "
       "\"Rápida\", \"Média\", \"Lenta\", \"Super Lenta\"."},
      {{"--beep", "10"},
       "--beep: \"10\" não é um número de 0 a 9 nem um texto da lista: \"Sem bip\", \"Bip 1\", "
       "\"Bip 2\", \"Bip 3\", \"Bip 4\", \"Bip 5\", \"Bip 6\", \"Bip 7\", \"Bip 8\", \"Bip 9\"."},
      {{"--beacon", "yes"}, "--beacon: \"yes\" não é on nem off."},
      {{"--rotating", "ON"}, "--rotating: \"ON\" não é on nem off."},
      {{"--callsign", "PY2ABCD"}, "--callsign: \"PY2ABCD\" tem mais de 6 caracteres."},
      {{"--callsign", "PYÇ"},
       "--callsign: use apenas caracteres ASCII imprimíveis (sem acentos), no máximo 6."},
  };
}

TEST_F(CliWrite, ValuesOutOfRangeAreRefusedAndNothingIsWritten) {
  for (const RefusedCase& c : RefusedCases()) {
    SCOPED_TRACE(c.options[0]);
    // The valid callsign next to the bad option shows that one refused value stops the whole
    // write, including the values that were fine.
    Arguments write{"write", "--callsign", "AB1"};
    Arguments make{"make", "-o", "refused.rpcfg"};
    // A callsign case drops the valid callsign, so that the option is not given twice. The rfind
    // from position 0 is a prefix test, which would match the "--callsign=" form too.
    if (c.options[0].rfind("--callsign", 0) == 0) write = {"write"};
    write.insert(write.end(), c.options.begin(), c.options.end());
    make.insert(make.end(), c.options.begin(), c.options.end());
    ExpectFailure(BoardCli(write), 2, kProgram + c.err + "\n");
    // Making a file goes by the same limits as writing to the board, down to the wording of the
    // message.
    ExpectFailure(Cli(make), 2, kProgram + c.err + "\n");
    // No case in this test sets up a state, so the file's existence alone would show that a tool
    // had run.
    EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
    EXPECT_FALSE(fs::exists(work_ / "refused.rpcfg"));
  }
}

// An unset variable in `write $f` must not reset a board to the factory's values.
TEST_F(CliWrite, BareWriteIsRefusedAndTheBoardKeepsItsValues) {
  // Each of these values differs from its default, so a reset of any of them would show in the
  // comparison below.
  const RepeaterSettings held = Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500);
  vb::BoardState state = vb::FactoryState();
  state.frame = BuildWriteFrame(held);
  WriteState(state);
  // --verify alone is no value to write, and set without values is refused in the same way.
  for (const Arguments& arguments :
       {Arguments{"write"}, Arguments{"write", "--verify"}, Arguments{"set"}}) {
    SCOPED_TRACE(arguments.back());
    const testing::ProgramRun run = BoardCli(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("nada foi gravado"), run.err.find("nada")) << run.err;
    // Compares the whole state rather than just the frame, so a read, which could alter other
    // parts of it, would also be noticed.
    EXPECT_EQ(vb::LoadState(stateFile_), state) << "the board was reached";
  }
}

// The board's reply= line makes it answer other values than it took.
TEST_F(CliWrite, VerifyCatchesABoardThatAnswersOtherValues) {
  // The board stores what it is sent in frame but answers reads from reply, here the defaults.
  // That makes the check fail even though the write itself succeeds.
  vb::BoardState state = vb::FactoryState();
  state.reply = BuildWriteFrame(RepeaterSettings{});
  WriteState(state);
  // Only the values that differ are listed, the board's answer first and the written value in
  // brackets.
  const std::string mismatch =
      "ventrel-cli: Conferência falhou: a placa respondeu com outros valores: Rabicho 800 "
      "milissegundos "
      "(gravado: 1000 milissegundos).\n";

  const testing::ProgramRun write = BoardCli({"write", "--tail", "1000", "--verify"});
  EXPECT_EQ(write.exitCode, 5);
  // The success message still goes to standard output, because the values did reach the board;
  // exit code 5 reports the failed check.
  EXPECT_EQ(write.out, kWritten);
  EXPECT_EQ(write.err, Steps({kWriting, kVerifying}) + mismatch);
  RepeaterSettings sent;
  sent.rabichoMs = 1000;
  // The frame holds 1000 although the board answered 800, which confirms that the mismatch comes
  // from the answer and not from the write.
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(sent));

  // A set verifies without being asked, and its steps start with a read. That read gets the
  // prepared reply too, so the tail is changed on top of the default values.
  const testing::ProgramRun set = BoardCli({"set", "--tail", "1000"});
  EXPECT_EQ(set.exitCode, 5);
  EXPECT_EQ(set.out, kWritten);
  EXPECT_EQ(set.err, Steps({kReading, kWriting, kVerifying}) + mismatch);

  // The file differs from the defaults in the beacon and the callsign alone, so two differences
  // are expected, separated by a semicolon. An empty callsign is shown as a pair of quotes.
  WriteBytes(work_ / "club.rpcfg",
             SavedByWindow(Settings(true, "AB1", 10, 5, 2, 1, 180, false, 800)));
  const testing::ProgramRun file = BoardCli({"write", "club.rpcfg", "--verify"});
  EXPECT_EQ(file.exitCode, 5);
  EXPECT_EQ(file.err, Steps({kWriting, kVerifying}) +
                          "ventrel-cli: Conferência falhou: a placa respondeu com outros valores: "
                          "Ativado não (gravado: sim); "
                          "Indicativo \"\" (gravado: AB1).\n");
}

// The exit code tells a script whether the board was written: 1 when nothing was sent, 5 when
// it was written but the check failed.
TEST_F(CliWrite, ExitCodesTellWhetherTheBoardWasWritten) {
  const std::string factory = vb::FactoryState().frame;
  // A set starts from the values the board holds, a write from the defaults. One expected frame
  // serves both because the factory values equal the defaults here.
  RepeaterSettings sent;
  sent.rabichoMs = 1000;
  const std::string written = BuildWriteFrame(sent);
  // The bare message is needed, as some cases place it in the middle of a longer line: the
  // program's name is cut from the front and the line end from the back.
  std::string noData = std::string(kNoData).substr(std::string(kProgram).size());
  noData.pop_back();
  // The state is the board's state file as text, in key=value lines.
  struct Case {
    const char* name;
    std::string state;
    Arguments arguments;
    int exitCode;
    std::string out;
    std::string err;
    std::string frame;  // what the board holds after
  };
  // The result turns on which step fails. An unplugged board stops both commands before anything
  // is sent. With old firmware the board takes a write but gives no data to a read: the write with
  // --verify has sent its values and ends with 5, while set fails at its first read and ends with
  // 1. Where " Nada foi gravado." is inserted at size minus one, it lands before the message's
  // line end.
  for (const Case& c : {
           Case{"unplugged, write --verify",
                "plugged=no\n",
                {"write", "--tail", "1000", "--verify"},
                1,
                "",
                kWriting + std::string(kNotFound),
                factory},
           Case{"unplugged, set",
                "plugged=no\n",
                {"set", "--tail", "1000"},
                1,
                "",
                kReading + std::string(kNotFound).insert(std::string(kNotFound).size() - 1,
                                                         " Nada foi gravado."),
                factory},
           Case{"old firmware, write --verify",
                "firmware=old\n",
                {"write", "--tail", "1000", "--verify"},
                5,
                kWritten,
                Steps({kWriting, kVerifying}) + kProgram +
                    "Configurações enviadas, mas a conferência falhou: " + noData + "\n",
                written},
           Case{"old firmware, set",
                "firmware=old\n",
                {"set", "--tail", "1000"},
                1,
                "",
                kReading + std::string(kProgram) + noData + " Nada foi gravado.\n",
                factory},
           Case{"other values, set",
                "reply=" + factory + "\n",
                {"set", "--tail", "1000"},
                5,
                kWritten,
                Steps({kReading, kWriting, kVerifying}) + kProgram +
                    "Conferência falhou: a placa respondeu com outros valores: Rabicho 800 "
                    "milissegundos (gravado: 1000 milissegundos).\n",
                written},
       }) {
    SCOPED_TRACE(c.name);
    // Replaces what the previous case left. The set on old firmware follows a case that wrote, and
    // expects the factory frame.
    WriteStateText(c.state);
    const testing::ProgramRun run = BoardCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(BoardFrame(), c.frame);
  }
}

// A board that answers the callsign without its pauses answers another Morse field.
TEST_F(CliWrite, VerifyComparesTheMorseFieldAsWritten) {
  vb::BoardState state = vb::FactoryState();
  // "PY/2-X" and "PY2X" give the same callsign once the characters without a code are dropped, so
  // comparing callsigns would pass. In the Morse text the "/" and the "-" each leave an extra
  // space, as in "-.--  ..---", and that difference has to be caught. The other values are the
  // defaults and match.
  state.reply = BuildWriteFrame(Settings(false, "PY2X", 10, 5, 2, 1, 180, false, 800));
  WriteState(state);
  const testing::ProgramRun run = BoardCli({"write", "--callsign", "PY/2-X", "--verify"});
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.out, kWritten);
  EXPECT_EQ(run.err,
            "ventrel-cli: nota: Indicativo \"PY/2-X\": \"/\", \"-\" não têm código Morse; a placa "
            "envia uma "
            "pausa no lugar de cada um.\n" +
                Steps({kWriting, kVerifying}) +
                "ventrel-cli: Conferência falhou: a placa respondeu com outros valores: Morse "
                "\".--. -.-- ..--- "
                "-..-\" (gravado: \".--. -.--  ..---  -..-\").\n");
}

// Differences the board is bound to make must not count as mismatches: "PU2/AB" comes back as
// "PU2AB" and still passes.
TEST_F(CliWrite, VerifyPassesWhenTheBoardHoldsTheValues) {
  // The stroke has no Morse code: the board gives the callsign back without it, as expected.
  ExpectDone(BoardCli({"write", "--callsign", "PU2/AB", "--tot", "0", "--verify"}),
             WrittenAndVerified(),
             "ventrel-cli: nota: Indicativo \"PU2/AB\": \"/\" não tem código Morse; a placa envia "
             "uma pausa "
             "no lugar.\n" +
                 Steps({kWriting, kVerifying}));
  // The lower-case callsign is the point here: the board answers "AB1", and the check must accept
  // it.
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(Settings(true, "ab1", 5, 0, 3, 9, 30, true, 450)));
  ExpectDone(BoardCli({"write", "club.rpcfg", "--verify"}), WrittenAndVerified(),
             Steps({kWriting, kVerifying}));
}

TEST_F(CliWrite, ToolsFolderNamesWithQuotesSpacesAndAccents) {
  // The escaped bytes are UTF-8 for two accented letters, spelled out so that the name does not
  // depend on the encoding of the source file.
  std::vector<std::string> names = {"ferramentas da placa", "ferramentas-\xc3\xa7\xc3\xa3o"};
#ifndef _WIN32
  // Windows allows no double quote in a name.
  names.push_back("to\"ols");
  // Quotes with spaces on both sides would split the name if it were put into a command line
  // without escaping.
  names.push_back("a \"b\" c");
#endif
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Going through u8string makes the path take the bytes as UTF-8; a plain string would be read
    // in the system's narrow encoding, which on Windows need not be UTF-8.
    const fs::path folder = stage_ / fs::path(std::u8string(name.begin(), name.end()));
    fs::create_directories(folder);
    // All three tools are needed because the same folder serves the write and then the read.
    for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE, VENTREL_REAPER_EXE}) {
      fs::copy_file(tools_ / fs::path(tool).filename(), folder / fs::path(tool).filename(),
                    fs::copy_options::overwrite_existing);
    }
    ExpectDone(Cli({"write", "--tail", "1200", "--tools", "../" + name}), kWritten, kWriting);
    RepeaterSettings sent;
    sent.rabichoMs = 1200;
    EXPECT_EQ(BoardFrame(), BuildWriteFrame(sent));
    // The write used just the send tool, so the read checks that the folder's name also reaches
    // the other tools intact.
    const testing::ProgramRun json = Cli({"read", "--json", "--tools", "../" + name});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(FromJson(json.out).rabichoMs, 1200);
    // Each name writes the same 1200, so the state is replaced between rounds; otherwise the last
    // round's frame could hide a write that did not arrive.
    WriteStateText("");
  }
}

}  // namespace
}  // namespace ventrel::cli_test
