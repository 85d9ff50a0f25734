// set: only the given values changed on the board, its Morse field kept, steps told as they happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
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

using CliSet = CliTest;

TEST_F(CliSet, SetChangesOnlyTheGivenValues) {
  const RepeaterSettings held = Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500);
  vb::BoardState state = vb::FactoryState();
  state.frame = BuildWriteFrame(held);
  WriteState(state);

  ExpectDone(BoardCli({"set", "--tail", "1000"}), WrittenAndVerified(),
             Steps({kReading, kWriting, kVerifying}));
  RepeaterSettings want = held;
  want.rabichoMs = 1000;
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(want));

  ExpectDone(
      BoardCli({"set", "--speed", "Média", "--callsign", "PU2/AB"}), WrittenAndVerified(),
      kReading +
          std::string(
              "ventrel-cli: nota: Indicativo \"PU2/AB\": \"/\" não tem código Morse; a placa "
              "envia uma pausa no lugar.\n") +
          kWriting + kVerifying);
  want.velocidadeCW = 2;
  want.indicativo = "PU2/AB";
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(want));
}

// The Morse field of a board goes back as the board gave it: pauses ("PY/2-X"), a leading pause
// and a full field are no callsign a decode gives back.
TEST_F(CliSet, SetWritesTheBoardsMorseFieldBackByteForByte) {
  const std::string pauses = MorseEncode("PY/2-X");
  const std::string leading = MorseEncode(" AB");
  for (const std::string& field :
       {pauses + std::string(36 - pauses.size(), ' '),
        leading + std::string(36 - leading.size(), ' '), MorseEncode("000000")}) {
    SCOPED_TRACE(field);
    ASSERT_EQ(field.size(), kMorseFieldBytes);
    vb::BoardState state = vb::FactoryState();
    state.frame = "}1" + field + "1034718000800";
    WriteState(state);
    ExpectDone(BoardCli({"set", "--tail", "900"}), WrittenAndVerified(),
               Steps({kReading, kWriting, kVerifying}));
    EXPECT_EQ(BoardFrame(), "}1" + field + "1034718000900");
  }

  // A callsign given replaces the field.
  ExpectDone(BoardCli({"set", "--callsign", "AB1"}), WrittenAndVerified(),
             Steps({kReading, kWriting, kVerifying}));
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(Settings(true, "AB1", 10, 3, 4, 7, 180, false, 900)));
}

// send.exe takes no value outside its range, and set changes none it was not given: it names them
// and writes nothing until they are given.
TEST_F(CliSet, SetWritesNothingWhileTheBoardHoldsValuesOutOfRange) {
  struct Case {
    const char* name;
    std::string frame;  // what the board holds
    Arguments given;
    std::string refused;
    Arguments fix;  // given too, they let set write
    RepeaterSettings written;
  };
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
    ExpectFailure(BoardCli(set), 2,
                  kReading + std::string(kProgram) +
                      "set: a placa tem valores fora da faixa, que o send.exe recusa: " +
                      c.refused + " Nada foi gravado.\n");
    EXPECT_EQ(BoardFrame(), c.frame);

    set.insert(set.end(), c.fix.begin(), c.fix.end());
    ExpectDone(BoardCli(set), WrittenAndVerified(), Steps({kReading, kWriting, kVerifying}));
    EXPECT_EQ(BoardFrame(), BuildWriteFrame(c.written));
  }
}

std::size_t CountLines(const fs::path& file) {
  const std::string text = ReadBytes(file);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each step is on standard error before the board is asked, and the written message on standard
// output as soon as it is known: a command cut short during the check has already said that the
// board was written. The check's receive.exe, the second, is where this one looks.
TEST_F(CliSet, StepsAreToldAsTheyHappen) {
  const fs::path started = stage_ / "receive-started";
  testing::SetEnvironment(vb::kReceiveStartedVariable, started.string());
  const Arguments arguments{"set", "--tail", "900", "--tools", "../tools"};
  std::future<testing::ProgramRun> running = std::async(
      std::launch::async, [&] { return testing::RunProgram(cli_, arguments, capture_, kLimit); });
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (CountLines(started) < 2 && std::chrono::steady_clock::now() < deadline) {
    if (running.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) break;
  }
  const std::string errThen = ReadBytes(capture_ / "stderr");
  const std::string outThen = ReadBytes(capture_ / "stdout");
  const testing::ProgramRun run = running.get();
  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(CountLines(started), 2u) << "the check's receive.exe did not start";
  EXPECT_EQ(errThen, Steps({kReading, kWriting, kVerifying}));
  EXPECT_EQ(outThen, kWritten);
  ExpectDone(run, WrittenAndVerified(), Steps({kReading, kWriting, kVerifying}));
}

TEST_F(CliSet, SetOnFirmwareThatCannotBeReadWritesNothing) {
  vb::BoardState state = vb::FactoryState();
  state.newFirmware = false;
  state.frame = BuildWriteFrame(Settings(true, "PY2XYZ", 15, 3, 4, 7, 0, true, 1500));
  WriteState(state);
  std::string noData = kNoData;
  noData.pop_back();
  ExpectFailure(BoardCli({"set", "--tail", "1000"}), 1, kReading + noData + " Nada foi gravado.\n");
  EXPECT_EQ(BoardFrame(), state.frame);
}

}  // namespace
}  // namespace ventrel::cli_test
