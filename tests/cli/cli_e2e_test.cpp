// The real ventrel-cli against the virtual board's send.exe and receive.exe and the real reaper,
// and on settings files. Each test has a folder of its own: the tools in tools/, the command
// started in work/, the board's state in board.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "codec/base64.h"
#include "codec/fields.h"
#include "codec/frames.h"
#include "codec/morse.h"
#include "codec/settings.h"
#include "codec/settingsfile.h"
#include "tests/cli/run_cli.h"
#include "tools/virtual-board/board_state.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace ventrel {
namespace {

namespace fs = std::filesystem;
namespace vb = virtualboard;
using Arguments = std::vector<std::string>;

// A read takes about a second (the reaper's) and set makes two; receive.exe ends itself only after
// 30. Under Wine on a busy machine each program start takes seconds, hence the margin.
constexpr auto kLimit = std::chrono::seconds(90);

// These texts are compared byte for byte, accents and closing newline included, so a change of
// wording in the program has to be made here too.
constexpr const char* kWritten = "Configurações enviadas com sucesso!\n";
constexpr const char* kSaved = "Configurações salvas com sucesso!\n";
constexpr const char* kNotFound =
    "Erro: a placa controladora não foi encontrada. Verifique se a placa encontra-se ligada ao "
    "PC via USB e se o Driver USB está instalado!\n";
// SetOnFirmwareThatCannotBeReadWritesNothing cuts the last byte off this text to add a sentence,
// so it must end in exactly one newline.
constexpr const char* kNoData =
    "Não há dados para ler! A sua placa controladora requer atualização de firmware para "
    "habilitar esta função. Faça contato com o fabricante para orientações para atualização.\n";

// The steps a board command tells on standard error as it takes them.
constexpr const char* kReading = "Lendo a placa...\n";
constexpr const char* kWriting = "Gravando na placa...\n";
// Differs from kReading on purpose: with both in one output a test can tell the check's read from
// the read that set makes before it writes.
constexpr const char* kVerifying = "Lendo a placa de novo para conferir...\n";

// Joins the lines in the order the command tells them; each brings its own newline. Two bare
// character pointers cannot be added with +, which is why the lists go through here.
std::string Steps(std::initializer_list<const char*> steps) {
  std::string lines;
  for (const char* step : steps) lines += step;
  return lines;
}

// The nine lines for RepeaterSettings{}. A board that no test has prepared answers with the same
// values, so this also serves as the expected read of an untouched board.
constexpr const char* kDefaultsText =
    "Ativado: não\n"
    "Indicativo:\n"
    "Intervalo: 10 minutos\n"
    "Tonalidade CW: 900 Hz\n"
    "Velocidade de Cadência do CW: Média\n"
    "Bip: Bip 1\n"
    "Tempo Max de Transmissão: 180 segundos\n"
    "Ativar Bip Rotativo - Trocar Automaticamente: não\n"
    "Rabicho: 800 milissegundos\n";

// Binary mode keeps Windows from turning carriage returns and line feeds into one character. A
// file that does not exist gives an empty string, not an error, which StepsAreToldAsTheyHappen
// needs while it waits for a file to appear.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// What the window's Save writes for these settings.
std::string SavedByWindow(const RepeaterSettings& settings) {
  // The record under the Base64 is 20 bytes of fixed-width text: one for the beacon, six for the
  // callsign, then thirteen digits such as 1052118000800, which are interval 10, tone 5, speed 2,
  // beep 1, time-out 180, rotating 0 and tail 0800.
  return EncodeBase64Text(BuildFileRecord(settings));
}

// Turns the program's JSON back into settings for comparison. Text that is no JSON, or a missing
// key, throws; HelpExamplesWork relies on that.
RepeaterSettings FromJson(const std::string& text) {
  const auto json = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  // The ordered variant keeps the keys as they stand in the text, so this one comparison catches a
  // key that is missing, added, renamed or moved.
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"beaconAtivo", "indicativo", "intervaloMin",
                                            "tonalidadeCW", "velocidadeCW", "beep", "totSeg",
                                            "beepRotativo", "rabichoMs"}));
  RepeaterSettings s;
  s.beaconAtivo = json.at("beaconAtivo").get<bool>();
  s.indicativo = json.at("indicativo").get<std::string>();
  s.intervaloMin = json.at("intervaloMin").get<int>();
  s.tonalidadeCW = json.at("tonalidadeCW").get<int>();
  s.velocidadeCW = json.at("velocidadeCW").get<int>();
  s.beep = json.at("beep").get<int>();
  s.totSeg = json.at("totSeg").get<int>();
  s.beepRotativo = json.at("beepRotativo").get<bool>();
  s.rabichoMs = json.at("rabichoMs").get<int>();
  return s;
}

// A test usually puts a state into board.txt, runs the program through BoardCli or Cli, then
// compares exit code, both outputs and the frame left in the state file. The working directory and
// the environment belong to the whole process and the program inherits them, so two of these tests
// cannot run at once in one process.
class CliE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // The paths from the build may be relative, so they are made absolute while the process still
    // stands in its first folder. The change to work/ must stay the last step of this method.
    home_ = fs::current_path();
    cli_ = fs::absolute(VENTREL_CLI_EXE);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // A parametrised test has slashes in its name, which would make nested folders out of one.
    for (char& c : name)
      if (c == '/') c = '_';
    stage_ = fs::absolute(VENTREL_CLI_SCRATCH) / name;
    tools_ = stage_ / "tools";
    work_ = stage_ / "work";
    capture_ = stage_ / "capture";
    stateFile_ = stage_ / "board.txt";
    std::error_code ignored;
    // What an earlier run left has to go: many tests take the mere existence of board.txt, or of a
    // settings file, as proof that the program did something it should not.
    fs::remove_all(stage_, ignored);
    for (const fs::path& folder : {tools_, work_, capture_}) fs::create_directories(folder);
    for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE, VENTREL_REAPER_EXE}) {
      const fs::path from = fs::absolute(tool);
      fs::copy_file(from, tools_ / from.filename(), fs::copy_options::overwrite_existing);
    }
    // The path is handed over but the file is not made. It appears when a test prepares a state or
    // a tool touches the board, and the tests that must leave the board alone check that it is
    // still absent.
    testing::SetEnvironment(vb::kStatePathVariable, stateFile_.string());
    // A board lock of this test's own, as another user's would be: tests running beside it on
    // boards of their own must not make it wait.
    fs::create_directories(stage_ / "runtime");
    testing::SetEnvironment("XDG_RUNTIME_DIR", (stage_ / "runtime").string());
    fs::current_path(work_);
  }

  void TearDown() override {
    // StepsAreToldAsTheyHappen points this at a file in its own folder. Resetting it here works
    // even when that test stops at an ASSERT, so later tests in the process do not carry it along.
    testing::SetEnvironment(vb::kReceiveStartedVariable, "");
    // The next SetUp resolves the build's relative paths from here again.
    fs::current_path(home_);
  }

  // Runs ventrel-cli in the current folder; it must end by itself within the limit.
  testing::ProgramRun Cli(const Arguments& arguments, const testing::ProgramStreams& streams = {}) {
    // A start that fails or a run over the limit is reported but does not stop the test; the
    // caller still gets the run and compares it, so one hang can show up as several failures.
    testing::ProgramRun run = testing::RunProgram(cli_, arguments, capture_, kLimit, streams);
    EXPECT_TRUE(run.started) << "ventrel-cli did not start";
    EXPECT_FALSE(run.timedOut) << "ventrel-cli still ran after the limit";
    return run;
  }

  // A board command started in work/, the tools named relative to it.
  testing::ProgramRun BoardCli(Arguments arguments) {
    // The arguments come by value, so the option is added to a copy and a test can use its list
    // again. It goes at the end; a test that needs another tools folder, or streams of its own,
    // calls Cli.
    arguments.insert(arguments.end(), {"--tools", "../tools"});
    return Cli(arguments);
  }

  void WriteState(const vb::BoardState& state) { vb::SaveState(state, stateFile_); }
  void WriteStateText(const std::string& text) { WriteBytes(stateFile_, text); }
  // The frame the board holds; the factory's when no command reached it.
  std::string BoardFrame() const { return vb::LoadState(stateFile_).frame; }

  fs::path home_, cli_, stage_, tools_, work_, capture_, stateFile_;
};

// Both outputs are compared whole. The empty default for standard error makes a note or warning
// that a test did not expect a failure.
void ExpectDone(const testing::ProgramRun& run, const std::string& out,
                const std::string& err = "") {
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, out);
  EXPECT_EQ(run.err, err);
}

// Nothing may reach standard output on a failure, so a script that reads it cannot take an error
// for a result.
void ExpectFailure(const testing::ProgramRun& run, int exitCode, const std::string& err) {
  EXPECT_EQ(run.exitCode, exitCode);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, err);
}

// The second line of a saved message names the file in full.
void ExpectSavedMessage(const std::string& out, const fs::path& file) {
  // The text must begin with the message, so callers cut off any values printed before it. The
  // asserts guard the cuts below, which need the prefix and at least one character after it.
  ASSERT_EQ(out.rfind(kSaved, 0), 0u) << out;
  const std::string name = out.substr(std::string(kSaved).size());
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.back(), '\n');
  const std::string line = name.substr(0, name.size() - 1);
  // Going through u8string makes the path from UTF-8 on each system; on Windows a plain string
  // would be read in the local code page and an accented name would point elsewhere.
  const fs::path shown(std::u8string(line.begin(), line.end()));
  EXPECT_TRUE(shown.is_absolute()) << name;
  std::error_code error;
  // Asks whether both names lead to the same file, not whether they are spelled alike, so a link
  // in the scratch path does no harm. With the error code, a file that does not exist gives false
  // instead of an exception.
  EXPECT_TRUE(fs::equivalent(shown, file, error)) << name;
}

// The two sets of settings differ where Morse cannot carry the callsign as typed: "py2xyz" comes
// back as "PY2XYZ", and "A1 B" as "A1B".
struct BoardCase {
  const char* name;
  Arguments options;
  RepeaterSettings sent;  // as the options give them
  RepeaterSettings read;  // as the board gives them back
  std::string text;       // the read's nine lines
  std::string note = "";  // what the write says on standard error
};

// The values go in by position, in the order of the struct's fields, and five of them are plain
// integers in a row before the flag: interval, tone, speed, beep, time-out. Two swapped ones still
// compile. Tone and speed are positions in a list, not hertz or names.
RepeaterSettings Settings(bool beacon, std::string callsign, int interval, int tone, int speed,
                          int beep, int tot, bool rotating, int tail) {
  return {beacon, std::move(callsign), interval, tone, speed, beep, tot, rotating, tail};
}

// The rows cover the defaults, list entries given by number, and entries given by their text
// together with limits of the ranges. Tones start at 400 Hz and rise by 100, so entry 3 prints 700
// Hz and entry 8 prints 1.200 Hz.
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
       "nota: Indicativo \"A1 B\": \" \" não tem código Morse; a placa envia uma pausa no "
       "lugar.\n"},
  };
}

TEST_F(CliE2E, WriteFromOptionsThenReadBack) {
  for (const BoardCase& c : BoardCases()) {
    SCOPED_TRACE(c.name);
    Arguments write{"write"};
    write.insert(write.end(), c.options.begin(), c.options.end());
    // The note about the callsign comes before the step line: the values are looked at before the
    // board is asked.
    ExpectDone(BoardCli(write), kWritten, c.note + kWriting);
    // Taken from the state file, not from a read by the program, so a mistake made alike in
    // writing and reading would still be seen.
    EXPECT_EQ(BoardFrame(), BuildWriteFrame(c.sent));

    ExpectDone(BoardCli({"read"}), c.text, kReading);
    const testing::ProgramRun json = BoardCli({"read", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.err, kReading);
    EXPECT_EQ(FromJson(json.out), c.read);
  }
}

// Follows one file through the board and back. The callsign has six capital letters and digits,
// all with a Morse code, so nothing is lost on the way and the saved file must match the first one
// byte for byte.
TEST_F(CliE2E, WriteFromAFileThenReadBackAndSave) {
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
  // An assert, because cutting the values off below throws when the output is shorter than they
  // are.
  ASSERT_EQ(read.out.substr(0, values.size()), values);
  ExpectSavedMessage(read.out.substr(values.size()), work_ / "back.rpcfg");
  EXPECT_EQ(ReadBytes(work_ / "back.rpcfg"), SavedByWindow(settings));
  EXPECT_FALSE(fs::exists(tools_ / "back.rpcfg")) << "file names stay relative to work/";
}

// show and write treat the same odd file differently. show prints 0, 9, 7, 999 and 9999 as they
// stand; write sends interval 1, tone entry 5, speed entry 2, time-out 254 and tail 1500. Numbers
// out of range go to the nearest limit, list entries to the default.
TEST_F(CliE2E, WriteFromAFileSendsWhatTheWindowHoldsAfterLoadingIt) {
  // Loaded into the window, these are clamped or, for a list, left at its default entry.
  const RepeaterSettings inFile = Settings(true, "ab1", 0, 9, 7, 3, 999, false, 9999);
  WriteBytes(work_ / "odd.rpcfg", SavedByWindow(inFile));

  // Printed as they are, with a warning per value saying what the window uses instead.
  const std::string warnings =
      "aviso: Intervalo 0 está fora da faixa de 1 a 60; a janela usa 1.\n"
      "aviso: Tonalidade CW 9 não está na lista (de 0 a 8); a janela fica com \"900 Hz\".\n"
      "aviso: Velocidade de Cadência do CW 7 não está na lista (de 0 a 4); a janela fica com "
      "\"Média\".\n"
      "aviso: Tempo Max de Transmissão 999 está fora da faixa de 0 a 254; a janela usa 254.\n"
      "aviso: Rabicho 9999 está fora da faixa de 100 a 1500; a janela usa 1500.\n";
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
  const testing::ProgramRun json = Cli({"show", "--json", "odd.rpcfg"});
  EXPECT_EQ(json.err, warnings);
  // The numbers stay as the file has them, but the callsign is shown in capitals: the file holds
  // "ab1".
  EXPECT_EQ(FromJson(json.out), Settings(true, "AB1", 0, 9, 7, 3, 999, false, 9999));
  ExpectDone(BoardCli({"write", "odd.rpcfg"}), kWritten, warnings + kWriting);
  // The three spaces are the padding of the file's six-byte callsign field. They belong to what is
  // sent here, unlike a callsign given as an option, which goes out as typed.
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(Settings(true, "AB1   ", 1, 5, 2, 3, 254, false, 1500)));
}

TEST_F(CliE2E, ToolsFolderDefaultsToTheWorkingDirectory) {
  // Standing in the tools folder with no --tools at all is the point, hence Cli and not BoardCli.
  // TearDown leaves the folder again.
  fs::current_path(tools_);
  ExpectDone(Cli({"write", "--callsign", "AB1"}), kWritten, kWriting);
  // Options that are not given are sent as the defaults, not left as the board has them; keeping
  // the board's values is what set is for.
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(Settings(false, "AB1", 10, 5, 2, 1, 180, false, 800)));
  const testing::ProgramRun json = Cli({"read", "--json"});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(FromJson(json.out).indicativo, "AB1");
}

// The step line comes before the error in each case, since the program learns that the board is
// absent only by asking it. A failed read must not leave a file behind, nor an empty one.
TEST_F(CliE2E, UnpluggedBoardIsNotFoundAndNothingIsSaved) {
  WriteStateText("plugged=no\n");
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(RepeaterSettings{}));
  ExpectFailure(BoardCli({"write", "--beacon", "on"}), 1, kWriting + std::string(kNotFound));
  ExpectFailure(BoardCli({"write", "club.rpcfg"}), 1, kWriting + std::string(kNotFound));
  ExpectFailure(BoardCli({"read", "--save", "back.rpcfg"}), 1, kReading + std::string(kNotFound));
  EXPECT_FALSE(fs::exists(work_ / "back.rpcfg"));
  // The state text names no frame, so the state loads with the factory's; had a write got through,
  // the frame would differ.
  EXPECT_EQ(BoardFrame(), vb::FactoryState().frame);
}

// Such a board takes a write like any other, and only the read fails. With --json and --save both
// given, standard output still stays empty and no file is made.
TEST_F(CliE2E, OldFirmwareTakesSettingsButHasNoDataToRead) {
  WriteStateText("firmware=old\n");
  ExpectDone(BoardCli({"write", "--tail", "900"}), kWritten, kWriting);
  ExpectFailure(BoardCli({"read", "--save", "back.rpcfg", "--json"}), 1,
                kReading + std::string(kNoData));
  EXPECT_FALSE(fs::exists(work_ / "back.rpcfg"));
}

TEST_F(CliE2E, BadRepliesEndTheReadWithoutSaving) {
  const std::string morse = ".- -... .---- ";
  // A full reply has 51 bytes: two at the front, 36 of Morse and 13 digits. The three codes take
  // 3, 5 and 6 bytes with their closing spaces, so 22 more spaces fill the field.
  const std::string good = "}1" + morse + std::string(36 - morse.size(), ' ') + "1052118000800";
  std::string letter = good;
  // The digits start at 2 + 36 = 38. The interval takes 38 and 39, so 40 is the tone, the field
  // the message has to name.
  letter[40] = 'X';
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
    // A reply set in the state is what the board answers with, whatever its frame holds; this is
    // how a test makes a board misbehave.
    state.reply = c.reply;
    WriteState(state);
    ExpectFailure(BoardCli({"read", "--save", "back.rpcfg"}), 1, kReading + c.err);
    EXPECT_FALSE(fs::exists(work_ / "back.rpcfg"));
  }
}

// The expected errors fix the order of the checks. send.exe is missed first, even by read, then
// receive.exe, then the reaper. set looks for its tools before any step and so writes nothing,
// while write --verify finds receive.exe missing after the board was written. A tools folder that
// cannot be opened is wrong usage, 2, not a tool's failure, 1.
TEST_F(CliE2E, MissingToolsAndFolders) {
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
  // Has the two programs that talk to the board, so the reaper is the one thing left to miss.
  const fs::path noReaper = stage_ / "no-reaper";
  fs::create_directories(noReaper);
  for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE})
    fs::copy_file(tools_ / fs::path(tool).filename(), noReaper / fs::path(tool).filename());

  const std::string noSend = "Erro: Arquivo send.exe não foi encontrado!\n";
  const std::string noReceive = "Erro: Arquivo receive.exe não foi encontrado!\n";
  for (const Case& c : {
           Case{{"write", "--tools", "../empty", "--beacon", "on"}, 1, noSend},
           Case{{"read", "--tools", "../empty"}, 1, noSend},
           Case{{"read", "--tools", "../send-only"}, 1, noReceive},
           Case{{"read", "--tools", "../no-reaper"},
                1,
                "Erro: Arquivo reaper.exe não foi encontrado!\n"},
           Case{{"set", "--tools", "../send-only", "--tail", "900"},
                1,
                "Erro: Arquivo receive.exe não foi encontrado! Nada foi gravado.\n"},
           Case{{"write", "--tools", "../send-only", "--tail", "900", "--verify"},
                1,
                // Written: the read that checks finds its tools missing.
                kWriting + std::string("Configurações enviadas, mas a conferência falhou: Erro: "
                                       "Arquivo receive.exe não foi encontrado!\n")},
           Case{{"write", "--tools", "../nowhere", "--beacon", "on"},
                2,
                "--tools: a pasta \"../nowhere\" não pôde ser aberta.\n"},
       }) {
    // In each row the third argument is the tools folder, which tells the rows apart better than
    // the command.
    SCOPED_TRACE(c.arguments[2]);
    const testing::ProgramRun run = Cli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
    // Only the write with --verify reached the board, and only to write: none was armed.
    if (fs::exists(stateFile_)) {
      EXPECT_FALSE(vb::LoadState(stateFile_).armed);
    }
  }
}

// The message is kept without its newline, which the test adds.
struct RefusedCase {
  Arguments options;
  std::string err;
};

// Most numbers lie one step outside a limit: 0 and 61 for 1 to 60, 255 for 0 to 254, 99 for 100 to
// 1500. The twenty-digit tail must be called out of range, not wrapped round to something that
// fits. -1 needs the form with "=", since apart from its option it would look like an option
// itself. List texts need their accents, and on and off their small letters.
std::vector<RefusedCase> RefusedCases() {
  const std::string tones =
      "\"400 Hz\", \"500 Hz\", \"600 Hz\", \"700 Hz\", \"800 Hz\", \"900 Hz\", \"1.000 Hz\", "
      "\"1.100 Hz\", \"1.200 Hz\".";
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
      {{"--speed", "media"},
       "--speed: \"media\" não é um número de 0 a 4 nem um texto da lista: \"Super Rápida\", "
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

// Each value goes through write and through make, which must refuse it in the same words, before
// the board or a file is touched.
TEST_F(CliE2E, ValuesOutOfRangeAreRefusedAndNothingIsWritten) {
  for (const RefusedCase& c : RefusedCases()) {
    SCOPED_TRACE(c.options[0]);
    Arguments write{"write", "--callsign", "AB1"};
    Arguments make{"make", "-o", "refused.rpcfg"};
    // A second --callsign would be refused for being given twice, and that message would hide the
    // one under test.
    if (c.options[0].rfind("--callsign", 0) == 0) write = {"write"};
    write.insert(write.end(), c.options.begin(), c.options.end());
    make.insert(make.end(), c.options.begin(), c.options.end());
    ExpectFailure(BoardCli(write), 2, c.err + "\n");
    ExpectFailure(Cli(make), 2, c.err + "\n");
    EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
    EXPECT_FALSE(fs::exists(work_ / "refused.rpcfg"));
  }
}

// The endings carry meaning. A command line that cannot be understood points to the general help,
// a known command that lacks something points to its own page, and a bad value or folder names the
// trouble and points nowhere.
TEST_F(CliE2E, BadUsage) {
  const std::string help = " Veja ventrel-cli --help.\n";
  const auto helpOf = [](const std::string& command) {
    return " Veja ventrel-cli help " + command + ".\n";
  };
  const auto unknown = [](const std::string& command) {
    return "Comando desconhecido: " + command +
           ". Os comandos são write, set, read, show, make e help.";
  };
  struct Case {
    Arguments arguments;
    std::string err;
  };
  for (const Case& c : {
           Case{{}, "Falta o comando: write, set, read, show, make ou help." + help},
           Case{{"write"},
                "write: falta o arquivo de configuração ou uma opção de valor; nada foi gravado." +
                    helpOf("write")},
           Case{{"write", "--tools", "."},
                "write: falta o arquivo de configuração ou uma opção de valor; nada foi gravado." +
                    helpOf("write")},
           Case{{"write", "--verify"},
                "write: falta o arquivo de configuração ou uma opção de valor; nada foi gravado." +
                    helpOf("write")},
           Case{{"set"}, "set: falta uma opção de valor; nada foi gravado." + helpOf("set")},
           Case{{"set", "club.rpcfg"}, "Argumento inesperado: club.rpcfg." + help},
           Case{{"set", "--tail", "99"}, "--tail: 99 está fora da faixa de 100 a 1500."},
           Case{{"read", "--save", "-", "--json"},
                "read: --save - e --json escreveriam os dois na saída padrão." + helpOf("read")},
           Case{{"help", "erase"}, unknown("erase") + help},
           Case{{"show", "a.rpcfg", "--", "b.rpcfg"}, "Argumento inesperado: b.rpcfg." + help},
           Case{{"erase"}, unknown("erase") + help},
           Case{{"sho", "x"}, unknown("sho") + help},
           Case{{"-h", "sho"}, unknown("sho") + help},
           // A value that looks like an option is a value left out, not the value.
           Case{{"read", "--save", "--json"}, "--save: falta o valor." + help},
           Case{{"make", "--beacon", "--tail", "100", "-o", "made.rpcfg"},
                "--beacon: falta o valor." + help},
           Case{{"make", "-o", "--beacon", "on"}, "-o: falta o valor." + help},
           Case{{"make", "--output", "-x", "--beacon", "on"}, "--output: falta o valor." + help},
           Case{{"set", "--tot", "-1"}, "--tot: falta o valor." + help},
           Case{{"write", "--tools", "--verify", "club.rpcfg"}, "--tools: falta o valor." + help},
           Case{{"read", "--tools", "-"}, "--tools: a pasta \"-\" não pôde ser aberta."},
           // An empty name is no folder nor file: not the working directory.
           Case{{"write", "--tools", "", "--beacon", "on"},
                "--tools: o nome está vazio." + helpOf("write")},
           Case{{"read", "--tools="}, "--tools: falta o valor." + help},
           Case{{"make", "-o", ""}, "-o: o nome está vazio." + helpOf("make")},
           Case{{"read", "--save", ""}, "--save: o nome está vazio." + helpOf("read")},
           Case{{"read", "now", "please"}, "Argumentos inesperados: now please." + help},
           Case{{"show", "--tools", "x", "a.rpcfg"},
                "Argumentos inesperados: --tools a.rpcfg." + help},
           Case{{"write", "--callsign"}, "--callsign: falta o valor." + help},
           Case{{"write", "--tone", "1", "--tone", "2"}, "--tone: dado mais de uma vez." + help},
           Case{{"write", "club.rpcfg", "--beacon", "on"},
                "write: dê um arquivo ou opções de valor, não os dois." + helpOf("write")},
           Case{{"show"}, "show: falta o arquivo de configuração." + helpOf("show")},
           Case{{"make", "--beacon", "on"}, "make: falta -o ARQUIVO." + helpOf("make")},
           Case{{"read", "--json", "--beacon", "on"},
                "Argumentos inesperados: --beacon on." + help},
       }) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
    // Rows whose message ends with a pointer to the help have their newline already; the others
    // get it here.
    ExpectFailure(Cli(c.arguments), 2, c.err.back() == '\n' ? c.err : c.err + "\n");
  }
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
  // The working directory was empty at the start, so this catches a file under whatever name a
  // misread option might have given it.
  EXPECT_TRUE(fs::is_empty(work_)) << "a file was made";
}

// An unset variable in `write $f` must not reset a board to the factory's values.
TEST_F(CliE2E, BareWriteIsRefusedAndTheBoardKeepsItsValues) {
  // Values far from the defaults, so a write that reset the board could not go unnoticed.
  const RepeaterSettings held = Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500);
  vb::BoardState state = vb::FactoryState();
  state.frame = BuildWriteFrame(held);
  WriteState(state);
  for (const Arguments& arguments :
       {Arguments{"write"}, Arguments{"write", "--verify"}, Arguments{"set"}}) {
    SCOPED_TRACE(arguments.back());
    const testing::ProgramRun run = BoardCli(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("nada foi gravado"), run.err.find("nada")) << run.err;
    // The state is compared as a whole, not by its frame alone.
    EXPECT_EQ(vb::LoadState(stateFile_), state) << "the board was reached";
  }
}

// Characters of a UTF-8 line, as a terminal shows them.
std::size_t Columns(const std::string& line) {
  // In UTF-8 the bytes after a character's first have 10 as their top bits; leaving them out
  // counts characters. "não" is four bytes and counts as three.
  return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The command lines of a help page's examples, after the program's name: the last section.
std::vector<std::string> Examples(const std::string& page) {
  std::vector<std::string> lines;
  // The last such heading is used, and a page without one gives an empty list, which
  // HelpAndVersion reports. Lines that do not begin with the indented program name, such as
  // explanations, are passed over.
  const std::size_t at = page.rfind("\nExemplos:\n");
  if (at == std::string::npos) return lines;
  const std::string prefix = "    ventrel-cli ";
  std::size_t start = at + 1;
  while (start < page.size()) {
    const std::size_t end = page.find('\n', start);
    const std::string line = page.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    start = end + 1;
  }
  return lines;
}

// Within 80 columns, ending with examples, no names of the program's insides.
void ExpectPageShape(const std::string& page) {
  // Width is measured in characters, because an accented line has more bytes than columns.
  std::size_t start = 0;
  while (start < page.size()) {
    const std::size_t end = page.find('\n', start);
    const std::string line = page.substr(start, end - start);
    EXPECT_LE(Columns(line), 80u) << line;
    start = end + 1;
  }
  EXPECT_EQ(page.find("RepeaterSettings"), std::string::npos);
  // A tab would count as one column here and take up to eight on a terminal.
  EXPECT_EQ(page.find('\t'), std::string::npos);
  const std::size_t examples = page.rfind("\nExemplos:\n");
  ASSERT_NE(examples, std::string::npos) << page;
  // Sections are set apart by blank lines, so a blank line after the heading would mean that
  // another section follows.
  EXPECT_EQ(page.find("\n\n", examples + 1), std::string::npos) << "examples are the last section";
}

TEST_F(CliE2E, HelpAndVersion) {
  const testing::ProgramRun help = Cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  // Looks for pieces and not the whole page, so wording can change while the ranges, list texts
  // and exit codes that scripts depend on stay documented.
  for (const char* part :
       {"ventrel-cli write ARQUIVO [--verify] [--tools PASTA]",
        "ventrel-cli read [--save ARQUIVO] [--json] [--tools PASTA]",
        "ventrel-cli show ARQUIVO [--json]",
        "ventrel-cli make [opções de valor] -o ARQUIVO",
        "--beacon on|off",
        "--callsign TEXTO",
        "--interval N",
        "--tone N|TEXTO",
        "--speed N|TEXTO",
        "--beep N|TEXTO",
        "--tot N",
        "--rotating on|off",
        "--tail N",
        "--tools PASTA",
        "--json",
        "--version",
        "de 1 a 60",
        "de 0 a 254",
        "de 100 a 1500",
        "\"1.200 Hz\"",
        "\"Super Lenta\"",
        "\"Bip 9\"",
        "Códigos de saída:",
        "  0  concluído.\n",
        "  1  a placa não foi encontrada, ou uma ferramenta falhou ou não pôde ser\n"
        "     iniciada",
        "  2  uso incorreto ou valor fora da faixa",
        "  3  um arquivo não pôde ser lido, gravado ou decodificado",
        "  4  a placa foi gravada, mas a saída padrão ou a de erro não pôde ser escrita"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // The first page becomes the reference, and each other way of asking for it must give the same
  // bytes with nothing on standard error.
  ExpectDone(Cli({"help"}), help.out);
  ExpectDone(Cli({"help", "help"}), help.out);
  ExpectDone(Cli({"-h"}), help.out);
  ExpectDone(Cli({"help", "-h"}), help.out);
  ExpectDone(Cli({"help", "--help"}), help.out);
  ExpectPageShape(help.out);
  // Each option once.
  for (const char* option : {"  --tools PASTA ", "  --json ", "  --tail N ", "  --verify "}) {
    const std::size_t first = help.out.find(option);
    EXPECT_NE(first, std::string::npos) << option;
    EXPECT_EQ(help.out.find(option, first + 1), std::string::npos) << option;
  }
  for (const char* part : {"ventrel-cli set [opções de valor]", "--verify", "help [COMANDO]"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;

  // Each command's own page: its usage and options, not the others'.
  struct Page {
    std::string command;
    std::vector<std::string> has;
    // Pieces that belong to other commands, so a command whose page falls back to the general help
    // fails even though that help contains the wanted parts too.
    std::vector<std::string> lacks;
  };
  for (const Page& page : {
           Page{"write",
                {"ventrel-cli write ARQUIVO [--verify] [--tools PASTA]",
                 "ventrel-cli write [opções de valor] [--verify] [--tools PASTA]", "--verify",
                 "--tail N", "Códigos de saída:", "  4  a placa foi gravada"},
                {"ventrel-cli read", "--json", "-o ARQUIVO"}},
           Page{"set",
                {"ventrel-cli set [opções de valor] [--tools PASTA]", "--beacon on|off",
                 "--tools PASTA"},
                {"ventrel-cli write", "--verify", "--json"}},
           Page{"read",
                {"ventrel-cli read [--save ARQUIVO] [--json] [--tools PASTA]", "--save", "--json",
                 "beaconAtivo"},
                {"--tail N", "ventrel-cli show"}},
           Page{"show", {"ventrel-cli show ARQUIVO [--json]", "--json"}, {"--tools"}},
           Page{"make",
                {"ventrel-cli make [opções de valor] -o ARQUIVO", "-o, --output ARQUIVO",
                 "--callsign TEXTO"},
                {"--tools", "--json"}},
       }) {
    SCOPED_TRACE(page.command);
    // The page is checked in one form, then the other two ways of asking for it are held to the
    // same bytes.
    const testing::ProgramRun own = Cli({page.command, "--help"});
    EXPECT_EQ(own.exitCode, 0);
    EXPECT_EQ(own.err, "");
    for (const std::string& part : page.has)
      EXPECT_NE(own.out.find(part), std::string::npos) << part;
    for (const std::string& part : page.lacks)
      EXPECT_EQ(own.out.find(part), std::string::npos) << part;
    ExpectDone(Cli({"help", page.command}), own.out);
    ExpectDone(Cli({page.command, "-h"}), own.out);
    ExpectPageShape(own.out);
    EXPECT_FALSE(Examples(own.out).empty()) << own.out;
  }
  EXPECT_FALSE(fs::exists(stateFile_)) << "help reached the board";
  ExpectDone(Cli({"--version"}), std::string("ventrel-cli ") + VENTREL_VERSION + "\n");
}

// A script pipes --json into a JSON reader: nothing else may be on standard output.
TEST_F(CliE2E, JsonIsAloneOnStandardOutput) {
  const RepeaterSettings held = Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500);
  vb::BoardState state = vb::FactoryState();
  state.frame = BuildWriteFrame(held);
  WriteState(state);
  // Both orders of the options, since the place of the saved message depends on --json and must
  // not depend on whether it was read before or after --save.
  for (const Arguments& arguments : {Arguments{"read", "--json", "--save", "kept.rpcfg"},
                                     Arguments{"read", "--save", "kept.rpcfg", "--json"}}) {
    SCOPED_TRACE(arguments[1]);
    const testing::ProgramRun run = BoardCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FromJson(run.out), held) << run.out;
    // With --json the message moves to standard error, after the step line, which is cut off
    // before the message is checked.
    EXPECT_EQ(run.out.find(kSaved), std::string::npos) << run.out;
    ASSERT_EQ(run.err.rfind(kReading, 0), 0u) << run.err;
    ExpectSavedMessage(run.err.substr(std::string(kReading).size()), work_ / "kept.rpcfg");
    EXPECT_EQ(ReadBytes(work_ / "kept.rpcfg"), SavedByWindow(held));
  }
}

// Words apart on spaces, but inside double quotes, as a shell takes an example; none for an
// unclosed quote.
Arguments ShellWords(const std::string& line) {
  // Splits "--tone "1.200 Hz" -o x" into four words, the second being 1.200 Hz without its quotes.
  // Backslashes, single quotes and variables are not understood, so an example in the help cannot
  // use them and still be run as a shell would.
  Arguments words;
  std::string word;
  bool quoted = false, inWord = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // Remembered apart from the word's text, so a pair of quotes with nothing between them still
      // gives an empty word.
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return {};
  if (inWord) words.push_back(word);
  return words;
}

// Every example of every help page is a command that works, run as written, in an order that
// makes the files the later ones use.
TEST_F(CliE2E, HelpExamplesWork) {
  // Reached from work/ as ../placa, this gives the examples a second tools folder. The tools are
  // copied into work/ as well, for examples without --tools, which look in the working directory.
  const fs::path otherTools = stage_ / "placa";
  fs::create_directories(otherTools);
  for (const fs::directory_entry& tool : fs::directory_iterator(tools_)) {
    fs::copy_file(tool.path(), otherTools / tool.path().filename());
    fs::copy_file(tool.path(), work_ / tool.path().filename());
  }
  std::size_t ran = 0;
  // make comes first because show and write open the files that its examples create. The board's
  // state also carries over from one example to the next.
  for (const char* command : {"make", "show", "write", "set", "read"}) {
    const testing::ProgramRun help = Cli({"help", command});
    for (const std::string& example : Examples(help.out)) {
      SCOPED_TRACE(example);
      const Arguments arguments = ShellWords(example);
      // An assert, since front() below needs a first word. An example with an unclosed quote ends
      // here too, as ShellWords returns nothing for it.
      ASSERT_FALSE(arguments.empty());
      ASSERT_EQ(arguments.front(), command);
      const testing::ProgramRun run = Cli(arguments);
      EXPECT_EQ(run.exitCode, 0) << run.err;
      if (std::find(arguments.begin(), arguments.end(), "--json") != arguments.end()) {
        EXPECT_NO_THROW(FromJson(run.out)) << run.out;
      }
      ++ran;
    }
  }
  // Guards against passing on nothing: if the examples were no longer recognised in the pages, the
  // loop would run no command and find no fault.
  EXPECT_GE(ran, 5u) << "each command has examples";
  // Files that the examples themselves make, so renaming them in the help means changing these
  // names as well.
  EXPECT_TRUE(fs::exists(work_ / "lenta.rpcfg"));
  EXPECT_TRUE(fs::exists(work_ / "copia.rpcfg"));
}

// The known bytes matter because SavedByWindow is built from the project's own encoder; without
// them a mistake there would be on both sides of the comparison.
struct MakeCase {
  const char* name;
  Arguments options;
  RepeaterSettings settings;
  std::string knownFile;  // the bytes a known window wrote, where there is one
};

TEST_F(CliE2E, MakeWritesWhatTheWindowsSaveWrites) {
  const std::vector<MakeCase> cases = {
      {"defaults", {}, RepeaterSettings{}, "MCAgICAgIDEwNTIxMTgwMDA4MDA="},
      {"beacon and callsign",
       {"--beacon", "on", "--callsign", "AB1CDE"},
       Settings(true, "AB1CDE", 10, 5, 2, 1, 180, false, 800),
       "MUFCMUNERTEwNTIxMTgwMDA4MDA="},
      {"everything",
       {"--callsign", "ab1", "--speed", "Rápida", "--tone", "0", "--beep", "Bip 9", "--tot", "0",
        "--rotating", "on", "--tail", "1500", "--interval", "7"},
       Settings(false, "ab1", 7, 0, 1, 9, 0, true, 1500),
       ""},
  };
  for (const MakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arguments make{"make", "-o", "made.rpcfg"};
    make.insert(make.end(), c.options.begin(), c.options.end());
    const testing::ProgramRun run = Cli(make);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectSavedMessage(run.out, work_ / "made.rpcfg");
    EXPECT_EQ(ReadBytes(work_ / "made.rpcfg"), SavedByWindow(c.settings));
    if (!c.knownFile.empty()) {
      EXPECT_EQ(ReadBytes(work_ / "made.rpcfg"), c.knownFile);
    }

    const testing::ProgramRun json = Cli({"show", "made.rpcfg", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    RepeaterSettings shown = c.settings;
    // The file keeps the callsign as typed, "ab1", while show gives capitals, so the expected
    // value is raised and the file's bytes above are not.
    shown.indicativo = UpperCase(shown.indicativo);
    EXPECT_EQ(FromJson(json.out), shown);
  }
  // made.rpcfg still holds the last row, written over the two before it: interval 7, tone entry 0
  // for 400 Hz, speed entry 1.
  ExpectDone(Cli({"show", "made.rpcfg"}),
             "Ativado: não\n"
             "Indicativo: AB1\n"
             "Intervalo: 7 minutos\n"
             "Tonalidade CW: 400 Hz\n"
             "Velocidade de Cadência do CW: Rápida\n"
             "Bip: Bip 9\n"
             "Tempo Max de Transmissão: 0 segundos\n"
             "Ativar Bip Rotativo - Trocar Automaticamente: sim\n"
             "Rabicho: 1500 milissegundos\n");
}

// Two ways to fail: the folder of the file does not exist, or the name is itself a folder. Both
// are file errors, exit code 3, and the program must neither create the missing folder nor replace
// the existing one.
TEST_F(CliE2E, MakeThatCannotWriteLeavesNoFile) {
  WriteBytes(work_ / "kept.rpcfg", "old");
  fs::create_directories(work_ / "folder.rpcfg");
  for (const char* name : {"no-such-folder/x.rpcfg", "folder.rpcfg"}) {
    SCOPED_TRACE(name);
    const testing::ProgramRun run = Cli({"make", "-o", name, "--beacon", "on"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
  // The file, what went wrong in the program's words, then the system's own reason.
  for (const auto& [name, prefix] :
       {std::pair{"no-such-folder/x.rpcfg",
                  "no-such-folder/x.rpcfg: não foi possível gravar: a pasta não existe ("},
        std::pair{"folder.rpcfg", "folder.rpcfg: não foi possível gravar: "}}) {
    // The system's reason stands in the parentheses and varies with system and language, so only
    // the words before it and the closing characters are fixed.
    const testing::ProgramRun run = Cli({"make", "-o", name, "--beacon", "on"});
    EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - 3), ").\n") << run.err;
  }
  EXPECT_FALSE(fs::exists(work_ / "no-such-folder"));
  EXPECT_TRUE(fs::is_directory(work_ / "folder.rpcfg"));
  EXPECT_EQ(ReadBytes(work_ / "kept.rpcfg"), "old");
}

// Each message names the first thing wrong with the file, and it is the same for show, show --json
// and write, because reading the file comes before any difference between them.
TEST_F(CliE2E, CorruptFilesAreRefusedAndTheBoardIsNotReached) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string err;
  };
  // The short row has 27 Base64 characters: six full groups of four give 18 bytes, and the
  // unfinished group gives none. The records in clear text are 20 bytes, with the fault in bytes 8
  // and 9, the interval, or in the last four, the tail. The large one is a single byte over 1 MiB.
  const std::vector<Case> cases = {
      {"empty", "", "bad.rpcfg: arquivo vazio.\n"},
      {"only blanks", " \r\n\t", "bad.rpcfg: arquivo vazio.\n"},
      {"no Base64", "%%%%", "bad.rpcfg: não é um arquivo de configuração: não há texto Base64.\n"},
      {"short", "MCAgICAgIDEwNTIxMTgwMDA4MDA",
       "bad.rpcfg: não é um arquivo de configuração: o registro tem 18 bytes, 20 esperados.\n"},
      {"bad field", EncodeBase64Text("0      1A52118000800"),
       "bad.rpcfg: campo Intervalo inválido: \"1A\" não é um número.\n"},
      {"bad tail", EncodeBase64Text("0      10521180000x0"),
       "bad.rpcfg: campo Rabicho inválido: \"00x0\" não é um número.\n"},
      // Plain text decodes to bytes that are no digits; they are shown escaped, never raw.
      {"text", "the quick brown fox jumps over the lazy dog",
       "bad.rpcfg: campo Intervalo inválido: \"\\xba0\" não é um número.\n"},
      {"too large", std::string(1024 * 1024 + 1, 'A'),
       "bad.rpcfg: não é um arquivo de configuração: tem mais de 1 MiB.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(work_ / "bad.rpcfg", c.bytes);
    ExpectFailure(Cli({"show", "bad.rpcfg"}), 3, c.err);
    ExpectFailure(Cli({"show", "--json", "bad.rpcfg"}), 3, c.err);
    ExpectFailure(BoardCli({"write", "bad.rpcfg"}), 3, c.err);
  }
  for (const Arguments& arguments :
       {Arguments{"show", "missing.rpcfg"}, Arguments{"write", "missing.rpcfg"}}) {
    // This write has no tools folder, and none of the tools are in work/. The error is still the
    // missing file with code 3, so the file is read before the tools are looked for.
    const testing::ProgramRun run = Cli(arguments);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("missing.rpcfg: não foi possível ler: arquivo não encontrado (", 0), 0u)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

constexpr const char* kVerified = "Conferido: a placa devolveu os valores gravados.\n";

// The two lines that a write followed by a good check leaves on standard output, in the order they
// are printed.
std::string WrittenAndVerified() { return std::string(kWritten) + kVerified; }

TEST_F(CliE2E, SetChangesOnlyTheGivenValues) {
  const RepeaterSettings held = Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500);
  vb::BoardState state = vb::FactoryState();
  state.frame = BuildWriteFrame(held);
  WriteState(state);

  ExpectDone(BoardCli({"set", "--tail", "1000"}), WrittenAndVerified(),
             Steps({kReading, kWriting, kVerifying}));
  // Starts from the values held and changes one, so the comparison covers the eight that set was
  // not asked to touch.
  RepeaterSettings want = held;
  want.rabichoMs = 1000;
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(want));

  // Runs on what the first set left, so the tail of 1000 has to survive it. The note falls between
  // reading and writing here, where write gives it before its first step.
  ExpectDone(BoardCli({"set", "--speed", "Média", "--callsign", "PU2/AB"}), WrittenAndVerified(),
             kReading +
                 std::string("nota: Indicativo \"PU2/AB\": \"/\" não tem código Morse; a placa "
                             "envia uma pausa no lugar.\n") +
                 kWriting + kVerifying);
  want.velocidadeCW = 2;
  want.indicativo = "PU2/AB";
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(want));
}

// The Morse field of a board goes back as the board gave it: pauses ("PY/2-X"), a leading pause
// and a full field are no callsign a decode gives back.
TEST_F(CliE2E, SetWritesTheBoardsMorseFieldBackByteForByte) {
  const std::string pauses = MorseEncode("PY/2-X");
  const std::string leading = MorseEncode(" AB");
  // Three fields that decoding and encoding again might not give back: pauses between letters, a
  // pause at the front, and a full field. Six zeros at five dashes and a space each make exactly
  // 36 bytes, so there the field has no padding.
  for (const std::string& field :
       {pauses + std::string(36 - pauses.size(), ' '),
        leading + std::string(36 - leading.size(), ' '), MorseEncode("000000")}) {
    SCOPED_TRACE(field);
    ASSERT_EQ(field.size(), kMorseFieldBytes);
    vb::BoardState state = vb::FactoryState();
    // Written out by hand, not built from settings, to keep the field's exact bytes. The digits
    // are interval 10, tone 3, speed 4, beep 7, time-out 180, rotating 0 and tail 0800.
    state.frame = "}1" + field + "1034718000800";
    WriteState(state);
    ExpectDone(BoardCli({"set", "--tail", "900"}), WrittenAndVerified(),
               Steps({kReading, kWriting, kVerifying}));
    // Only the tail may differ, from 0800 to 0900.
    EXPECT_EQ(BoardFrame(), "}1" + field + "1034718000900");
  }

  // A callsign given replaces the field.
  ExpectDone(BoardCli({"set", "--callsign", "AB1"}), WrittenAndVerified(),
             Steps({kReading, kWriting, kVerifying}));
  // The other values come from the last round of the loop, the tail of 900 among them; the kept
  // field with its six zeros is gone.
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(Settings(true, "AB1", 10, 3, 4, 7, 180, false, 900)));
}

// send.exe takes no value outside its range, and set changes none it was not given: it names them
// and writes nothing until they are given.
TEST_F(CliE2E, SetWritesNothingWhileTheBoardHoldsValuesOutOfRange) {
  struct Case {
    const char* name;
    std::string frame;  // what the board holds
    // A valid change that does not mend what the board holds, so on its own it must be refused.
    Arguments given;
    std::string refused;
    Arguments fix;  // given too, they let set write
    RepeaterSettings written;
  };
  // The second row's board has tone 9 and speed 7, but --tone is given, so only the speed is
  // named. In the third the callsign has nine characters in Morse with its pause and eight letters
  // when decoded, and the message tells both. E and T take one sign each, which is how so many fit
  // into 36 bytes.
  const std::vector<Case> cases = {
      {"numbers",
       BuildWriteFrame(Settings(false, "AB1", 99, 5, 2, 1, 180, false, 9999)),
       {"--beep", "3"},
       "Intervalo 99 (de 1 a 60); Rabicho 9999 (de 100 a 1500). Para gravar, dê também "
       "--interval e --tail.",
       {"--interval", "60", "--tail", "1500"},
       Settings(false, "AB1", 60, 5, 2, 3, 180, false, 1500)},
      {"lists",
       BuildWriteFrame(Settings(true, "AB1", 10, 9, 7, 1, 180, false, 800)),
       {"--tot", "0", "--tone", "2"},
       "Velocidade de Cadência do CW 7 (de 0 a 4). Para gravar, dê também --speed.",
       {"--speed", "Lenta"},
       Settings(true, "AB1", 10, 2, 3, 1, 0, false, 800)},
      {"long callsign",
       BuildWriteFrame(Settings(true, "ET ETETET", 10, 5, 2, 1, 999, false, 800)),
       {"--rotating", "on"},
       "Indicativo \"ETETETET\" (9 caracteres no Morse; no máximo 6); Tempo Max de Transmissão "
       "999 (de 0 a 254). Para gravar, dê também --callsign e --tot.",
       {"--callsign", "PY2XYZ", "--tot", "254"},
       Settings(true, "PY2XYZ", 10, 5, 2, 1, 254, true, 800)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vb::BoardState state = vb::FactoryState();
    state.frame = c.frame;
    WriteState(state);
    Arguments set{"set"};
    set.insert(set.end(), c.given.begin(), c.given.end());
    // The refusal comes after the read, since only the board can tell which values are wrong. It
    // still has code 2, as the cure is to give more options.
    ExpectFailure(
        BoardCli(set), 2,
        kReading + std::string("set: a placa tem valores fora da faixa, que o send.exe recusa: ") +
            c.refused + " Nada foi gravado.\n");
    EXPECT_EQ(BoardFrame(), c.frame);

    // Added to the options already given, the way the message tells the user to.
    set.insert(set.end(), c.fix.begin(), c.fix.end());
    ExpectDone(BoardCli(set), WrittenAndVerified(), Steps({kReading, kWriting, kVerifying}));
    EXPECT_EQ(BoardFrame(), BuildWriteFrame(c.written));
  }
}

// A file that is not there yet counts as having no lines.
std::size_t CountLines(const fs::path& file) {
  const std::string text = ReadBytes(file);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each step is on standard error before the board is asked, and the written message on standard
// output as soon as it is known: a command cut short during the check has already said that the
// board was written. The check's receive.exe, the second, is where this one looks.
TEST_F(CliE2E, StepsAreToldAsTheyHappen) {
  // receive.exe leaves a line in this file as it starts. set starts it twice, to read and to
  // check, so two lines mean that the check is under way.
  const fs::path started = stage_ / "receive-started";
  testing::SetEnvironment(vb::kReceiveStartedVariable, started.string());
  const Arguments arguments{"set", "--tail", "900", "--tools", "../tools"};
  // Runs on a second thread so that this one can look at the captured files meanwhile. It calls
  // RunProgram directly, and the checks that Cli would make follow below, on the test's own
  // thread.
  std::future<testing::ProgramRun> running = std::async(
      std::launch::async, [&] { return testing::RunProgram(cli_, arguments, capture_, kLimit); });
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (CountLines(started) < 2 && std::chrono::steady_clock::now() < deadline) {
    // This wait is also the pause between two looks at the file. A program that has ended will add
    // no more lines, so there is no point in waiting out the limit.
    if (running.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) break;
  }
  // Both files have to be read before get() below, which returns only when the program has ended
  // and the files are complete; read later they would not show what was told in time.
  const std::string errThen = ReadBytes(capture_ / "stderr");
  const std::string outThen = ReadBytes(capture_ / "stdout");
  const testing::ProgramRun run = running.get();
  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timedOut);
  // If the loop ended for another reason, the two copies above were taken at some other moment and
  // comparing them would mislead.
  ASSERT_EQ(CountLines(started), 2u) << "the check's receive.exe did not start";
  EXPECT_EQ(errThen, Steps({kReading, kWriting, kVerifying}));
  EXPECT_EQ(outThen, kWritten);
  ExpectDone(run, WrittenAndVerified(), Steps({kReading, kWriting, kVerifying}));
}

TEST_F(CliE2E, SetOnFirmwareThatCannotBeReadWritesNothing) {
  vb::BoardState state = vb::FactoryState();
  // The board keeps good values but cannot hand them out, so set has nothing to build on and must
  // stop before it writes.
  state.newFirmware = false;
  state.frame = BuildWriteFrame(Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500));
  WriteState(state);
  std::string noData = kNoData;
  // Takes the newline off, so that the sentence about nothing being written follows on the same
  // line.
  noData.pop_back();
  ExpectFailure(BoardCli({"set", "--tail", "1000"}), 1, kReading + noData + " Nada foi gravado.\n");
  EXPECT_EQ(BoardFrame(), state.frame);
}

// The board's reply= line makes it answer other values than it took.
TEST_F(CliE2E, VerifyCatchesABoardThatAnswersOtherValues) {
  vb::BoardState state = vb::FactoryState();
  // A fixed answer with the defaults: the board stores what it is sent and still says 800 for the
  // tail.
  state.reply = BuildWriteFrame(RepeaterSettings{});
  WriteState(state);
  const std::string mismatch =
      "Conferência falhou: a placa respondeu com outros valores: Rabicho 800 milissegundos "
      "(gravado: 1000 milissegundos).\n";

  const testing::ProgramRun write = BoardCli({"write", "--tail", "1000", "--verify"});
  EXPECT_EQ(write.exitCode, 1);
  // The written message stays on standard output although the command fails, because the write did
  // happen; the frame below confirms it. Code 1 is for the check.
  EXPECT_EQ(write.out, kWritten);
  EXPECT_EQ(write.err, Steps({kWriting, kVerifying}) + mismatch);
  RepeaterSettings sent;
  sent.rabichoMs = 1000;
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(sent));

  // set reads that same fixed answer first, so it also starts from the defaults and ends in the
  // same mismatch.
  const testing::ProgramRun set = BoardCli({"set", "--tail", "1000"});
  EXPECT_EQ(set.exitCode, 1);
  EXPECT_EQ(set.out, kWritten);
  EXPECT_EQ(set.err, Steps({kReading, kWriting, kVerifying}) + mismatch);

  WriteBytes(work_ / "club.rpcfg",
             SavedByWindow(Settings(true, "AB1", 10, 5, 2, 1, 180, false, 800)));
  // The file differs from the answer in two fields. Both are listed and the seven that agree are
  // left out.
  const testing::ProgramRun file = BoardCli({"write", "club.rpcfg", "--verify"});
  EXPECT_EQ(file.exitCode, 1);
  EXPECT_EQ(
      file.err,
      Steps({kWriting, kVerifying}) +
          "Conferência falhou: a placa respondeu com outros valores: Ativado não (gravado: sim); "
          "Indicativo \"\" (gravado: AB1).\n");
}

// A board that answers the callsign without its pauses answers another Morse field.
TEST_F(CliE2E, VerifyComparesTheMorseFieldAsWritten) {
  vb::BoardState state = vb::FactoryState();
  // Both fields decode to the callsign PY2X, so comparing callsigns would find no difference. The
  // pauses show up as doubled spaces in the message's second Morse text.
  state.reply = BuildWriteFrame(Settings(false, "PY2X", 10, 5, 2, 1, 180, false, 800));
  WriteState(state);
  const testing::ProgramRun run = BoardCli({"write", "--callsign", "PY/2-X", "--verify"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, kWritten);
  EXPECT_EQ(run.err,
            "nota: Indicativo \"PY/2-X\": \"/\", \"-\" não têm código Morse; a placa envia uma "
            "pausa no lugar de cada um.\n" +
                Steps({kWriting, kVerifying}) +
                "Conferência falhou: a placa respondeu com outros valores: Morse \".--. -.-- ..--- "
                "-..-\" (gravado: \".--. -.--  ..---  -..-\").\n");
}

TEST_F(CliE2E, VerifyPassesWhenTheBoardHoldsTheValues) {
  // The stroke has no Morse code: the board gives the callsign back without it, as expected.
  ExpectDone(BoardCli({"write", "--callsign", "PU2/AB", "--tot", "0", "--verify"}),
             WrittenAndVerified(),
             "nota: Indicativo \"PU2/AB\": \"/\" não tem código Morse; a placa envia uma pausa "
             "no lugar.\n" +
                 Steps({kWriting, kVerifying}));
  // The small letters go out as Morse and come back as capitals; the check must not call that a
  // difference.
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(Settings(true, "ab1", 5, 0, 3, 9, 30, true, 450)));
  ExpectDone(BoardCli({"write", "club.rpcfg", "--verify"}), WrittenAndVerified(),
             Steps({kWriting, kVerifying}));
}

TEST_F(CliE2E, ReadShowsValuesAsTheBoardGivesThemAndWarns) {
  vb::BoardState state = vb::FactoryState();
  // Eight letters of one sign each take 16 of the 36 bytes, so the board can answer with a
  // callsign longer than the window's six characters.
  state.reply = BuildWriteFrame(Settings(true, "ETETETET", 99, 5, 2, 1, 180, false, 9999));
  WriteState(state);
  const std::string warnings =
      "aviso: Indicativo \"ETETETET\" tem mais de 6 caracteres; a janela usa \"ETETET\".\n"
      "aviso: Intervalo 99 está fora da faixa de 1 a 60; a janela usa 60.\n"
      "aviso: Rabicho 9999 está fora da faixa de 100 a 1500; a janela usa 1500.\n";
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
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(read.err, kReading + warnings);
  ASSERT_EQ(read.out.substr(0, values.size()), values);
  ExpectSavedMessage(read.out.substr(values.size()), work_ / "back.rpcfg");
  // Saved as the window would save them after this read.
  EXPECT_EQ(ReadBytes(work_ / "back.rpcfg"),
            SavedByWindow(Settings(true, "ETETET", 60, 5, 2, 1, 180, false, 1500)));

  const testing::ProgramRun json = BoardCli({"read", "--json"});
  EXPECT_EQ(json.err, kReading + warnings);
  // JSON carries the values as the board gave them; the limits apply to a saved file and not to
  // what is reported.
  EXPECT_EQ(FromJson(json.out), Settings(true, "ETETETET", 99, 5, 2, 1, 180, false, 9999));
}

TEST_F(CliE2E, DashIsStandardInputAndOutput) {
  const std::string example = "MUFCMUNERTEwNTIxMTgwMDA4MDA=";
  // Exactly the file's bytes, with no newline and no saved message, since either would become part
  // of a file made by redirection.
  ExpectDone(Cli({"make", "-o", "-", "--beacon", "on", "--callsign", "AB1CDE"}), example);
  EXPECT_FALSE(fs::exists(work_ / "-"));

  const fs::path input = stage_ / "input.rpcfg";
  // An editor or an echo may add a line end to the text; reading has to put up with it.
  WriteBytes(input, example + "\r\n");
  testing::ProgramStreams fromFile;
  fromFile.input = input;
  const testing::ProgramRun shown = Cli({"show", "--json", "-"}, fromFile);
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(FromJson(shown.out), Settings(true, "AB1CDE", 10, 5, 2, 1, 180, false, 800));

  // Cli with the tools named by hand, because BoardCli takes no streams.
  ExpectDone(Cli({"write", "-", "--tools", "../tools"}, fromFile), kWritten, kWriting);
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(Settings(true, "AB1CDE", 10, 5, 2, 1, 180, false, 800)));

  // The values that read normally prints are left out here, as the saved file takes standard
  // output for itself.
  ExpectDone(BoardCli({"read", "--save", "-"}), example, kReading);
  EXPECT_FALSE(fs::exists(work_ / "-"));

  // After "--" a name that starts with "-" is a file.
  WriteBytes(work_ / "-lead.rpcfg", example);
  ExpectDone(Cli({"show", "--", "-lead.rpcfg"}),
             "Ativado: sim\n"
             "Indicativo: AB1CDE\n"
             "Intervalo: 10 minutos\n"
             "Tonalidade CW: 900 Hz\n"
             "Velocidade de Cadência do CW: Média\n"
             "Bip: Bip 1\n"
             "Tempo Max de Transmissão: 180 segundos\n"
             "Ativar Bip Rotativo - Trocar Automaticamente: não\n"
             "Rabicho: 800 milissegundos\n");
  ExpectDone(Cli({"make", "--tail", "900", "-o", "-"}), "MCAgICAgIDEwNTIxMTgwMDA5MDA=");
}

// `{ echo header; ventrel-cli make -o log.txt; } >> log.txt`: a name for what standard output
// already writes to is standard output, as "-" is: the file's bytes alone, appended where the
// stream appends, and the file the shell opened is the file that holds them.
TEST_F(CliE2E, SavingToWhatStandardOutputWritesToAppendsToIt) {
  const std::string bytes = SavedByWindow(RepeaterSettings{});
  // The file that RunProgram collects standard output in. Giving its own path to -o makes the
  // program find out that the name and the stream are one file.
  const fs::path log = capture_ / "stdout";
  std::vector<std::string> names = {log.string()};
#ifndef _WIN32
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) names.push_back(name);
#endif
  testing::ProgramStreams appending;
  // Keeps the capture files as the test filled them, so "header" must still be there after the
  // run. That is also why both are written afresh before each of the three commands.
  appending.append = true;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    WriteBytes(log, "header\n");
    WriteBytes(capture_ / "stderr", "");
    ExpectDone(Cli({"make", "-o", name}, appending), "header\n" + bytes);

    WriteBytes(log, "header\n");
    WriteBytes(capture_ / "stderr", "");
    ExpectDone(Cli({"read", "--save", name, "--tools", "../tools"}, appending), "header\n" + bytes,
               kReading);

    WriteBytes(log, "header\n");
    WriteBytes(capture_ / "stderr", "");
    const testing::ProgramRun json =
        Cli({"read", "--json", "--save", name, "--tools", "../tools"}, appending);
    // The name must be recognised as standard output before anything is done: this is the same
    // clash as --save - with --json, so it is wrong usage, and neither a step line nor a byte of
    // output may appear.
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_EQ(json.out, "header\n");
    EXPECT_EQ(json.err.rfind("read: --save " + name +
                                 " e --json escreveriam os dois na saída "
                                 "padrão.",
                             0),
              0u)
        << json.err;
  }
  // A save that went through a temporary file next to its target would have made it in this
  // folder.
  std::vector<std::string> captured;
  for (const auto& entry : fs::directory_iterator(capture_))
    captured.push_back(entry.path().filename().string());
  std::sort(captured.begin(), captured.end());
  EXPECT_EQ(captured, (std::vector<std::string>{"stderr", "stdout"}))
      << "a temporary file was left";
}

// A read whose save fails has still read the board: the values are shown, then the error.
TEST_F(CliE2E, ReadShowsTheValuesWhenTheSaveFails) {
  const std::string error = "no-such-folder/x.rpcfg: não foi possível gravar: a pasta não existe (";
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    Arguments read{"read", "--save", "no-such-folder/x.rpcfg"};
    if (json) read.push_back("--json");
    const testing::ProgramRun run = BoardCli(read);
    EXPECT_EQ(run.exitCode, 3);
    if (json) {
      EXPECT_EQ(FromJson(run.out), RepeaterSettings{});
    } else {
      // No state was prepared, so these are the untouched board's values.
      EXPECT_EQ(run.out, kDefaultsText);
    }
    ASSERT_EQ(run.err.rfind(std::string(kReading) + error, 0), 0u) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - 3), ").\n") << run.err;
    // The step line and the error, and no more.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  }
  EXPECT_FALSE(fs::exists(work_ / "no-such-folder"));
}

// With no streams given, the program finds nothing on standard input and must say so at once, not
// wait for someone to type.
TEST_F(CliE2E, EmptyStandardInputIsRefused) {
  ExpectFailure(BoardCli({"write", "-"}), 3, "entrada padrão: arquivo vazio.\n");
  ExpectFailure(Cli({"show", "-"}), 3, "entrada padrão: arquivo vazio.\n");
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

// A script that redirects output to a full disk, or runs with standard output closed, learns it.
TEST_F(CliE2E, OutputThatCannotBeWrittenFails) {
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(RepeaterSettings{}));
  std::vector<testing::ProgramStreams::Out> outs = {testing::ProgramStreams::Out::kClosed};
#ifndef _WIN32
  outs.push_back(testing::ProgramStreams::Out::kFull);
#endif
  for (const testing::ProgramStreams::Out out : outs) {
    testing::ProgramStreams streams;
    streams.out = out;
    struct Case {
      Arguments arguments;
      // The difference tells a script whether running the command again is harmless or the board
      // has changed already.
      int exitCode;       // 3: nothing was changed; 4: the board was written
      std::string steps;  // told on standard error before the output fails
      // set goes on with its check although the message could not be written, so one more step
      // line follows the error.
      std::string after = "";
    };
    for (const Case& c :
         {Case{{"show", "club.rpcfg"}, 3, ""}, Case{{"show", "--json", "club.rpcfg"}, 3, ""},
          Case{{"--help"}, 3, ""}, Case{{"help", "write"}, 3, ""}, Case{{"--version"}, 3, ""},
          Case{{"make", "-o", "-"}, 3, ""},
          Case{{"read", "--json", "--tools", "../tools"}, 3, kReading},
          // The board took it; the line that says so could not be written.
          Case{{"write", "--tail", "900", "--tools", "../tools"}, 4, kWriting},
          Case{{"set", "--tail", "900", "--tools", "../tools"},
               4,
               Steps({kReading, kWriting}),
               kVerifying}}) {
      SCOPED_TRACE(c.arguments[0] +
                   (out == testing::ProgramStreams::Out::kFull ? " full" : " closed"));
      const testing::ProgramRun run = Cli(c.arguments, streams);
      // Standard error is then taken apart into the steps before, the error, and the steps after.
      // The length is asserted first, since the cuts below would otherwise run past the text.
      EXPECT_EQ(run.exitCode, c.exitCode);
      ASSERT_EQ(run.err.substr(0, c.steps.size()), c.steps);
      ASSERT_GE(run.err.size(), c.steps.size() + c.after.size());
      EXPECT_EQ(run.err.substr(run.err.size() - c.after.size()), c.after);
      const std::string line =
          run.err.substr(c.steps.size(), run.err.size() - c.steps.size() - c.after.size());
      const std::string prefix = "Não foi possível escrever na saída padrão: ";
      EXPECT_EQ(line.rfind(prefix, 0), 0u) << run.err;
      EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    }
  }
  // The defaults with a tail of 900, which both write and set leave behind, so code 4 did mean
  // that the board was written.
  RepeaterSettings written;
  written.rabichoMs = 900;
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(written));
}

// Through a pipe, as through a file, the output is the same UTF-8 bytes.
TEST_F(CliE2E, PipedOutputIsTheSameUtf8AsAFile) {
  WriteBytes(work_ / "club.rpcfg",
             SavedByWindow(Settings(true, "PY2XYZ", 15, 3, 3, 7, 0, true, 900)));
  testing::ProgramStreams piped;
  piped.out = testing::ProgramStreams::Out::kPipe;
  struct Case {
    Arguments arguments;
    std::string part;  // accented where the output has accents
  };
  for (const Case& c : {Case{{"--help"}, "Códigos de saída"},
                        Case{{"show", "club.rpcfg"}, "Velocidade de Cadência do CW: Lenta\n"},
                        Case{{"show", "--json", "club.rpcfg"}, "\"indicativo\": \"PY2XYZ\""}}) {
    SCOPED_TRACE(c.part);
    const testing::ProgramRun file = Cli(c.arguments);
    const testing::ProgramRun pipe = Cli(c.arguments, piped);
    EXPECT_EQ(pipe.exitCode, 0) << pipe.err;
    // Equal outputs could be wrong in the same way, so the check after this one looks for a known
    // piece of text.
    EXPECT_EQ(pipe.out, file.out);
    EXPECT_NE(pipe.out.find(c.part), std::string::npos) << pipe.out;
  }
  const testing::ProgramRun json = Cli({"show", "--json", "club.rpcfg"}, piped);
  EXPECT_EQ(FromJson(json.out), Settings(true, "PY2XYZ", 15, 3, 3, 7, 0, true, 900));
}

TEST_F(CliE2E, ControlBytesAreShownEscaped) {
  // A callsign with a terminal escape, a bell and a C1 control (Latin-1 CSI).
  WriteBytes(work_ / "esc.rpcfg", EncodeBase64Text("0\x1b[2J\x07\x9b"
                                                   "1052118000800"));
  // The callsign is six raw bytes, three of them controls. The literal is split before the digits
  // because a hex escape would take the digits that follow it as its own.
  const testing::ProgramRun text = Cli({"show", "esc.rpcfg"});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_NE(text.out.find("Indicativo: \\x1b[2J\\x07\\u009b\n"), std::string::npos) << text.out;
  const testing::ProgramRun json = Cli({"show", "--json", "esc.rpcfg"});
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_NE(json.out.find("\"\\u001b[2J\\u0007\\u009b\""), std::string::npos) << json.out;
  // Once parsed, the control is back as the two bytes that UTF-8 uses for U+009B, so the escaping
  // changes the text of the JSON and not its value.
  EXPECT_EQ(FromJson(json.out).indicativo, "\x1b[2J\x07\xc2\x9b");

  // Error messages repeat what the user typed, so a file name, a command and an extra argument are
  // each tried with control bytes.
  for (const testing::ProgramRun& run :
       {Cli({"show", "bad\x1b]0;x\x07.rpcfg"}), Cli({"show", "\x01\x7f"}), Cli({"help", "\x1b[2J"}),
        Cli({"show", "a.rpcfg", "\x1b[2J"})}) {
    for (const char c : run.err)
      EXPECT_FALSE((c >= 0 && c < 0x20 && c != '\n') || c == 0x7f) << run.err;
    EXPECT_NE(run.err.find("\\x"), std::string::npos) << run.err;
  }

  vb::BoardState state = vb::FactoryState();
  std::string reply = BuildWriteFrame(RepeaterSettings{});
  // The tone's digit, as 38 bytes come before the interval's two.
  reply[40] = '\x1b';
  state.reply = reply;
  WriteState(state);
  ExpectFailure(
      BoardCli({"read"}), 1,
      kReading + std::string("Resposta da placa: campo Tonalidade CW inválido: \"\\x1b\" não é um "
                             "número.\n"));
}

// Characters that reverse or hide text on a terminal, from a file, a name and the board.
TEST_F(CliE2E, InvisibleCharactersAreShownEscaped) {
  const std::string override = "\xe2\x80\xae";  // U+202E, right-to-left override
  // A file's callsign bytes are Latin-1: U+202E's bytes are three characters there, one a C1
  // control; 0xAD is the soft hyphen.
  WriteBytes(work_ / "rtl.rpcfg", EncodeBase64Text("0PY" + override +
                                                   "\xad"
                                                   "1052118000800"));
  const testing::ProgramRun text = Cli({"show", "rtl.rpcfg"});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  // Read as Latin-1, the bytes E2 80 AE AD are an accented a, a control, the registered sign and
  // the soft hyphen. The two that can be seen are printed and the other two escaped.
  EXPECT_NE(text.out.find("Indicativo: PY\xc3\xa2\\u0080\xc2\xae\\u00ad\n"), std::string::npos)
      << text.out;
  const testing::ProgramRun json = Cli({"show", "--json", "rtl.rpcfg"});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"PY\xc3\xa2\\u0080\xc2\xae\\u00ad\""), std::string::npos) << json.out;
  // The parsed value has each of the four as two bytes of UTF-8, the invisible ones included.
  EXPECT_EQ(FromJson(json.out).indicativo, "PY\xc3\xa2\xc2\x80\xc2\xae\xc2\xad");

  const testing::ProgramRun named = Cli({"show", "txt." + override + "cfgpr.rpcfg"});
  EXPECT_EQ(named.exitCode, 3);
  // A file name is UTF-8, unlike a callsign in a file, so here the three bytes are one character
  // and give one escape.
  EXPECT_EQ(named.err.rfind("txt.\\u202ecfgpr.rpcfg: ", 0), 0u) << named.err;
  EXPECT_EQ(named.err.find(override), std::string::npos) << named.err;

  // The board's reply with U+202E in place of the time-out's three digits.
  vb::BoardState state = vb::FactoryState();
  std::string reply = BuildWriteFrame(RepeaterSettings{});
  // Three bytes for three digits keep the reply at 51 bytes; with another length it would be
  // refused as incomplete before the field was looked at.
  reply.replace(43, 3, override);
  state.reply = reply;
  WriteState(state);
  ExpectFailure(BoardCli({"read"}), 1,
                kReading + std::string("Resposta da placa: campo Tempo Max de Transmissão "
                                       "inválido: \"\\u202e\" não é um número.\n"));
}

TEST_F(CliE2E, ToolsFolderNamesWithQuotesSpacesAndAccents) {
  // The accented name is spelled out as its UTF-8 bytes, and the path below is built through
  // u8string, so that the folder has the same name on each system.
  std::vector<std::string> names = {"ferramentas da placa", "ferramentas-\xc3\xa7\xc3\xa3o"};
#ifndef _WIN32
  // Windows allows no double quote in a name.
  names.push_back("to\"ols");
  names.push_back("a \"b\" c");
#endif
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path folder = stage_ / fs::path(std::u8string(name.begin(), name.end()));
    fs::create_directories(folder);
    for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE, VENTREL_REAPER_EXE}) {
      fs::copy_file(tools_ / fs::path(tool).filename(), folder / fs::path(tool).filename(),
                    fs::copy_options::overwrite_existing);
    }
    ExpectDone(Cli({"write", "--tail", "1200", "--tools", "../" + name}), kWritten, kWriting);
    RepeaterSettings sent;
    sent.rabichoMs = 1200;
    EXPECT_EQ(BoardFrame(), BuildWriteFrame(sent));
    const testing::ProgramRun json = Cli({"read", "--json", "--tools", "../" + name});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(FromJson(json.out).rabichoMs, 1200);
    // Wipes the state, so the 1200 found for the next name has to come from that name's own write.
    WriteStateText("");
  }
}

TEST_F(CliE2E, FileNamesWithQuotesSpacesAndAccents) {
  std::vector<std::string> names = {"clube da serra.rpcfg", "repetidora-\xc3\xa7\xc3\xa3o.rpcfg"};
#ifndef _WIN32
  names.push_back("o \"clube\".rpcfg");
#endif
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const testing::ProgramRun made = Cli({"make", "--beacon", "on", "-o", name});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    // The program gets the name as UTF-8 bytes and the test makes its path from the same bytes;
    // the saved message must lead to that file.
    const fs::path file = work_ / fs::path(std::u8string(name.begin(), name.end()));
    ExpectSavedMessage(made.out, file);
    const testing::ProgramRun json = Cli({"show", "--json", name});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_TRUE(FromJson(json.out).beaconAtivo);
  }
}

// The bound is tested with one byte too many, and where there is a /dev/zero also with a source
// that has no end: the program has to stop reading at the bound, since waiting for the end would
// run into the time limit.
TEST_F(CliE2E, EndlessInputIsRefusedAtTheBound) {
  const fs::path big = stage_ / "big";
  WriteBytes(big, std::string(1024 * 1024 + 1, 'A'));
  testing::ProgramStreams streams;
  streams.input = big;
  ExpectFailure(Cli({"show", "-"}, streams), 3,
                "entrada padrão: não é um arquivo de configuração: tem mais de 1 MiB.\n");
#ifndef _WIN32
  ExpectFailure(Cli({"show", "/dev/zero"}), 3,
                "/dev/zero: não é um arquivo de configuração: tem mais de 1 MiB.\n");
  streams.input = "/dev/zero";
  ExpectFailure(Cli({"write", "-", "--tools", "../tools"}, streams), 3,
                "entrada padrão: não é um arquivo de configuração: tem mais de 1 MiB.\n");
#endif
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

#ifndef _WIN32

// Opens the FIFO's reading end without blocking, then collects what arrives, within a bound.
std::string DrainFifo(const fs::path& fifo, const std::function<testing::ProgramRun()>& write,
                      testing::ProgramRun& run) {
  // A writer that opens a FIFO waits for a reader, so the reading end must be open before the
  // program starts. Without O_NONBLOCK this call would itself wait for the writer.
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_GE(fd, 0);
  std::promise<std::string> got;
  std::future<std::string> result = got.get_future();
  std::thread reader([fd, &got] {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool seen = false;
    while (fd >= 0 && std::chrono::steady_clock::now() < deadline) {
      char buffer[256];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
        seen = true;
      } else if (n == 0 && seen) {
        break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    got.set_value(bytes);
  });
  // Runs on the calling thread while the reader collects, so the program's bytes have somewhere to
  // go.
  run = write();
  // Longer than the reader's own 15 seconds, so the reader has given up by then and join does not
  // hang. The descriptor is closed only after that, as the reader uses it.
  const bool ready = result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  reader.join();
  if (fd >= 0) ::close(fd);
  EXPECT_TRUE(ready);
  return ready ? result.get() : std::string();
}

TEST_F(CliE2E, SavesFollowLinksAndWriteIntoFifosAndDevices) {
  const std::string defaults = "MCAgICAgIDEwNTIxMTgwMDA4MDA=";
  WriteBytes(work_ / "target.rpcfg", "old");
  fs::create_symlink("target.rpcfg", work_ / "link.rpcfg");
  const testing::ProgramRun linked = Cli({"make", "--beacon", "off", "-o", "link.rpcfg"});
  EXPECT_EQ(linked.exitCode, 0) << linked.err;
  // The link must still be a link and its target must hold the new text; replacing the name itself
  // would have left a plain file and the old target.
  EXPECT_TRUE(fs::is_symlink(work_ / "link.rpcfg"));
  EXPECT_EQ(ReadBytes(work_ / "target.rpcfg"), defaults);

  ASSERT_EQ(::mkfifo((work_ / "pipe.rpcfg").c_str(), 0600), 0);
  testing::ProgramRun piped;
  EXPECT_EQ(DrainFifo(
                work_ / "pipe.rpcfg",
                [this] {
                  return Cli({"make", "--beacon", "off", "-o", "pipe.rpcfg"});
                },
                piped),
            defaults);
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  struct stat info {};
  // lstat looks at the name itself, so a FIFO replaced by an ordinary file would be seen.
  ASSERT_EQ(::lstat((work_ / "pipe.rpcfg").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  // A node like /dev/null (character device 1, 3), as `-o /dev/stdout` meets as root.
  const fs::path node = work_ / "null.rpcfg";
  // The link and the FIFO have been checked by now, so skipping here gives up the device alone.
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no device node here (needs root, as in CI): " << std::strerror(errno);
  }
  const testing::ProgramRun device = Cli({"make", "--beacon", "off", "-o", "null.rpcfg"});
  EXPECT_EQ(device.exitCode, 0) << device.err;
  ASSERT_EQ(::lstat(node.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Standard error and an inherited descriptor, by their names or a link to one, take the bytes
// where they stand, appended as each stream appends; the saved message names what was given.
TEST_F(CliE2E, SavesIntoOpenStreamsWhereTheyStand) {
  const std::string bytes = SavedByWindow(RepeaterSettings{});
  const fs::path log = stage_ / "log.txt";
  // A link in work/ that leads to an open descriptor, so the program has to follow it to see that
  // it ends at a stream.
  fs::create_symlink("/dev/fd/3", work_ / "fd3.rpcfg");
  struct Case {
    const char* name;
    std::string err;  // after "note\n"
    std::string log;  // after "log\n"
    // Names under /dev and /proc are shown as given; the link is shown with its full path in
    // work/.
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"/dev/stderr", bytes, "", "/dev/stderr"},
      {"/dev/fd/2", bytes, "", "/dev/fd/2"},
      {"/proc/self/fd/2", bytes, "", "/proc/self/fd/2"},
      {"/dev/fd/3", "", bytes, "/dev/fd/3"},
      {"fd3.rpcfg", "", bytes, (work_ / "fd3.rpcfg").string()},
  };
  testing::ProgramStreams streams;
  streams.append = true;
  streams.descriptor3 = log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each of the three places starts with a line of its own, which shows whether bytes were
    // appended there or put over it.
    WriteBytes(capture_ / "stdout", "header\n");
    WriteBytes(capture_ / "stderr", "note\n");
    WriteBytes(log, "log\n");
    const testing::ProgramRun run = Cli({"make", "-o", c.name}, streams);
    ExpectDone(run, "header\n" + std::string(kSaved) + c.shown + "\n", "note\n" + c.err);
    EXPECT_EQ(ReadBytes(log), "log\n" + c.log);
  }
  EXPECT_TRUE(fs::is_symlink(work_ / "fd3.rpcfg"));
  // The link is the one thing this test made in work/, and the count must stay at one.
  EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator()), 1)
      << "a temporary file was left";
}

// Standard output as a pipe: /dev/stdout leads to the pipe, which takes the file alone.
TEST_F(CliE2E, SavingToStandardOutputThroughAPipe) {
  const std::string bytes = SavedByWindow(RepeaterSettings{});
  testing::ProgramStreams piped;
  piped.out = testing::ProgramStreams::Out::kPipe;
  // No saved message follows, as it would end up in the pipe behind the file's bytes.
  ExpectDone(Cli({"make", "-o", "/dev/stdout"}, piped), bytes);
  ExpectDone(Cli({"read", "--save", "/dev/stdout", "--tools", "../tools"}, piped), bytes, kReading);
}

// A file the user may write, in a folder that takes no new file, is written over where it
// stands (`echo > file` works there too), with a note that it was not replaced in one step.
TEST_F(CliE2E, FileInAFolderThatTakesNoNewFileIsWrittenOverWithANote) {
  const fs::path locked = work_ / "locked";
  fs::create_directory(locked);
  const fs::path file = locked / "a.rpcfg";
  // Longer than the 28 bytes written over it, so a file that was not cut to its new length would
  // show remains of the old text.
  WriteBytes(file, "an old text longer than a settings file");
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const Arguments make = {"make", "--beacon", "on", "-o", "locked/a.rpcfg"};
  testing::ProgramRun run;
  if (::geteuid() == 0) {
    // Root passes every permission check: the command runs as nobody, for whom root's folder
    // takes no new file while the file, handed to nobody, may be written.
    const fs::path setpriv = "/usr/bin/setpriv";
    if (!fs::exists(setpriv)) GTEST_SKIP() << "running as root without setpriv to give it up";
    // 65534 is the user and group that setpriv takes on below. The folder stays root's, so that
    // user can write the file but add nothing beside it.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    Arguments asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups", cli_.string()};
    asNobody.insert(asNobody.end(), make.begin(), make.end());
    // Started through setpriv, so Cli cannot be used and its two checks are repeated here.
    run = testing::RunProgram(setpriv, asNobody, capture_, kLimit);
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
  } else {
    // Without the write permission no name can be added to the folder or replaced in it. The mode
    // is put back after the run, or the next SetUp could not clear the folder.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    run = Cli(make);
    ::chmod(locked.c_str(), 0755);
  }
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err,
            "nota: locked/a.rpcfg: a pasta não permite substituir o arquivo; ele foi gravado no "
            "lugar, não de forma atômica.\n");
  ExpectSavedMessage(run.out, file);
  EXPECT_EQ(ReadBytes(file), "MSAgICAgIDEwNTIxMTgwMDA4MDA=");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // The same inode number means the same file written over; a replacement would have brought a new
  // one.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1)
      << "a temporary file was left";
}

TEST_F(CliE2E, ReplacedFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root, as in CI";
  const fs::path file = work_ / "theirs.rpcfg";
  WriteBytes(file, "old");
  // The program runs as root here, so a new file put in place of the old one would be root's
  // unless owner, group and mode are carried over.
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const testing::ProgramRun run = Cli({"make", "--beacon", "on", "-o", "theirs.rpcfg"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  // The mask leaves out the bits that tell the kind of file and keeps the permissions.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(file), "MSAgICAgIDEwNTIxMTgwMDA4MDA=");
}

#endif

}  // namespace
}  // namespace ventrel
