#pragma once

// The real ventrel-cli against the virtual board's send.exe and receive.exe and the real reaper,
// and on settings files. Each test has a folder of its own: the tools in tools/, the command
// started in work/, the board's state in board.txt.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "codec/base64.h"
#include "codec/fields.h"
#include "codec/frames.h"
#include "codec/settings.h"
#include "codec/settingsfile.h"
#include "tests/cli/run_cli.h"
#include "tools/virtual-board/board_state.h"

namespace ventrel::cli_test {

namespace fs = std::filesystem;
namespace vb = virtualboard;
using Arguments = std::vector<std::string>;

// A read takes about a second (the reaper's) and set makes two; receive.exe ends itself only after
// 30. Under Wine on a busy machine each program start takes seconds, hence the margin.
constexpr auto kLimit = std::chrono::seconds(90);

// What the program's own lines on standard error start with: errors, warnings and notes.
constexpr const char* kProgram = "ventrel-cli: ";

constexpr const char* kWritten = "Configurações enviadas com sucesso!\n";
constexpr const char* kSaved = "Configurações salvas com sucesso!\n";
constexpr const char* kNotFound =
    "ventrel-cli: Erro: a placa controladora não foi encontrada. Verifique se a placa encontra-se "
    "ligada ao "
    "PC via USB e se o Driver USB está instalado!\n";
constexpr const char* kNoData =
    "ventrel-cli: Não há dados para ler! A sua placa controladora requer atualização de firmware "
    "para "
    "habilitar esta função. Faça contato com o fabricante para orientações para atualização.\n";

// The steps a board command tells on standard error as it takes them.
constexpr const char* kReading = "Lendo a placa...\n";
constexpr const char* kWriting = "Gravando na placa...\n";
constexpr const char* kVerifying = "Lendo a placa de novo para conferir...\n";

inline std::string Steps(std::initializer_list<const char*> steps) {
  std::string lines;
  for (const char* step : steps) lines += step;
  return lines;
}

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

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// What the window's Save writes for these settings.
inline std::string SavedByWindow(const RepeaterSettings& settings) {
  return EncodeBase64Text(BuildFileRecord(settings));
}

inline RepeaterSettings FromJson(const std::string& text) {
  const auto json = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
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

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    cli_ = fs::absolute(VENTREL_CLI_EXE);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    stage_ = fs::absolute(VENTREL_CLI_SCRATCH) / name;
    tools_ = stage_ / "tools";
    work_ = stage_ / "work";
    capture_ = stage_ / "capture";
    stateFile_ = stage_ / "board.txt";
    std::error_code ignored;
    fs::remove_all(stage_, ignored);
    for (const fs::path& folder : {tools_, work_, capture_}) fs::create_directories(folder);
    for (const char* tool : {VENTREL_SEND_EXE, VENTREL_RECEIVE_EXE, VENTREL_REAPER_EXE}) {
      const fs::path from = fs::absolute(tool);
      fs::copy_file(from, tools_ / from.filename(), fs::copy_options::overwrite_existing);
    }
    testing::SetEnvironment(vb::kStatePathVariable, stateFile_.string());
    // A board lock of this test's own, as another user's would be: tests running beside it on
    // boards of their own must not make it wait.
    fs::create_directories(stage_ / "runtime");
    testing::SetEnvironment("XDG_RUNTIME_DIR", (stage_ / "runtime").string());
    fs::current_path(work_);
  }

  void TearDown() override {
    testing::SetEnvironment(vb::kReceiveStartedVariable, "");
    fs::current_path(home_);
  }

  // Runs ventrel-cli in the current folder; it must end by itself within the limit.
  testing::ProgramRun Cli(const Arguments& arguments, const testing::ProgramStreams& streams = {}) {
    testing::ProgramRun run = testing::RunProgram(cli_, arguments, capture_, kLimit, streams);
    EXPECT_TRUE(run.started) << "ventrel-cli did not start";
    EXPECT_FALSE(run.timedOut) << "ventrel-cli still ran after the limit";
    return run;
  }

  // A board command started in work/, the tools named relative to it.
  testing::ProgramRun BoardCli(Arguments arguments) {
    arguments.insert(arguments.end(), {"--tools", "../tools"});
    return Cli(arguments);
  }

  void WriteState(const vb::BoardState& state) { vb::SaveState(state, stateFile_); }
  void WriteStateText(const std::string& text) { WriteBytes(stateFile_, text); }
  // The frame the board holds; the factory's when no command reached it.
  std::string BoardFrame() const { return vb::LoadState(stateFile_).frame; }

  fs::path home_, cli_, stage_, tools_, work_, capture_, stateFile_;
};

inline void ExpectDone(const testing::ProgramRun& run, const std::string& out,
                       const std::string& err = "") {
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, out);
  EXPECT_EQ(run.err, err);
}

inline void ExpectFailure(const testing::ProgramRun& run, int exitCode, const std::string& err) {
  EXPECT_EQ(run.exitCode, exitCode);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, err);
}

// The second line of a saved message names the file in full.
inline void ExpectSavedMessage(const std::string& out, const fs::path& file) {
  ASSERT_EQ(out.rfind(kSaved, 0), 0u) << out;
  const std::string name = out.substr(std::string(kSaved).size());
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.back(), '\n');
  const std::string line = name.substr(0, name.size() - 1);
  const fs::path shown(std::u8string(line.begin(), line.end()));
  EXPECT_TRUE(shown.is_absolute()) << name;
  std::error_code error;
  EXPECT_TRUE(fs::equivalent(shown, file, error)) << name;
}

inline RepeaterSettings Settings(bool beacon, std::string callsign, int interval, int tone,
                                 int speed, int beep, int tot, bool rotating, int tail) {
  return {beacon, std::move(callsign), interval, tone, speed, beep, tot, rotating, tail};
}

constexpr const char* kVerified = "Conferido: a placa devolveu os valores gravados.\n";

inline std::string WrittenAndVerified() { return std::string(kWritten) + kVerified; }

}  // namespace ventrel::cli_test
