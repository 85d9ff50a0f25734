/*
 * Checks how writing to the board and reading from it turn the results of send.exe, reaper.exe and
 * receive.exe into a message, a display text and a decoded reply. Each test queues results in a
 * ScriptedRunner in the order the operation will ask for them, runs the operation, then looks at
 * the outcome and at the recorded calls by index. A write is one run of send.exe. A full read is a
 * run of send.exe, a launch of the reaper and a run of receive.exe, and it stops after the first
 * when send.exe fails or prints anything.
 */
#include "link/board.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "codec/error.h"
#include "files/path_text.h"
#include "tests/fixtures/examples.h"
#include "tests/link/scripted_runner.h"

namespace ventrel {
namespace {

using std::chrono::milliseconds;
using testing::RunCall;
using testing::ScriptedRunner;

constexpr std::string_view kMissingSend = "Erro: Arquivo send.exe não foi encontrado!";
constexpr std::string_view kMissingReceive = "Erro: Arquivo receive.exe não foi encontrado!";
// A tool that did not start and gave no reason is missing from the working directory, the tools'
// folder: the box names it.
const std::string kWhereAndWhat = "\nProcurado em: " + PathText(std::filesystem::current_path()) +
                                  "\nCopie para essa pasta as ferramentas do fabricante da placa.";
// The case tables below keep views into this string and the next one, so both must be defined
// before the tables and live as long as the program. The folder in them is the working directory
// at start-up; a test that changed it would no longer match.
const std::string kMissingSendReport = std::string(kMissingSend) + kWhereAndWhat;
const std::string kMissingReceiveReport = std::string(kMissingReceive) + kWhereAndWhat;
constexpr std::string_view kRefused = "Permission denied";
constexpr std::string_view kRefusedSend =
    "Erro: não foi possível executar send.exe: Permission denied";
constexpr std::string_view kRefusedReceive =
    "Erro: não foi possível executar receive.exe: Permission denied";
constexpr std::string_view kCrashed = "Segmentation fault";
constexpr std::string_view kCrashedSend =
    "Erro: não foi possível executar send.exe: Segmentation fault";

// A tool that started and ended as given.
RunResult Ended(std::string printed, std::uint32_t exitCode, int signal = 0,
                std::string abnormalEnd = "", bool timedOut = false) {
  // The first three fields are set by position: started, timed out, printed text. The rest are set
  // by name, which leaves the start failure between them empty.
  RunResult run{true, timedOut, std::move(printed)};
  run.exitCode = exitCode;
  run.signal = signal;
  run.abnormalEnd = std::move(abnormalEnd);
  return run;
}

// Morse of "AB1" padded to the field, as the board sends it back.
const std::string kReplyAB1 = examples::FrameWith('1', ".- -... .---- ");

// Also checks the kind of call: std::get throws if the call at this index was a launch, and at()
// throws if there were fewer calls.
const RunCall& RunAt(const ScriptedRunner& runner, std::size_t index) {
  return std::get<RunCall>(runner.calls().at(index));
}

// The counterpart for launches: it throws if the call at this index was a run.
const LaunchRequest& LaunchAt(const ScriptedRunner& runner, std::size_t index) {
  return std::get<LaunchRequest>(runner.calls().at(index));
}

// A read begins with send.exe given a lone "!" instead of a quoted frame, under the same time
// limit as a write.
void ExpectSendReadRequest(const ScriptedRunner& runner) {
  const RunCall& call = RunAt(runner, 0);
  EXPECT_EQ(call.request.executable, "send.exe");
  EXPECT_EQ(call.request.arguments, std::vector<std::string>{"!"});
  EXPECT_EQ(call.limit, kSendLimit);
}

// ---- Write ----

TEST(WriteSettingsToBoard, RunsSendWithTheQuotedFrameAsItsOnlyArgument) {
  ScriptedRunner runner;
  runner.ScriptPrinted("");
  const BoardOutcome outcome = WriteSettingsToBoard(runner, examples::ExampleSettings());

  const std::string quoted = "\"" + examples::kExampleFrame + "\"";
  // The frame itself has 51 characters; the two quotes make 53. The quotes are part of the
  // argument and of the text shown, not something added by the runner.
  ASSERT_EQ(quoted.size(), 53u);
  ASSERT_EQ(runner.calls().size(), 1u);
  const RunCall& call = RunAt(runner, 0);
  EXPECT_EQ(call.request.executable, "send.exe");
  EXPECT_EQ(call.request.arguments, std::vector<std::string>{quoted});
  EXPECT_EQ(call.limit, kSendLimit) << "a stuck send.exe must not hold the write for ever";
  EXPECT_EQ(kSendLimit, milliseconds(15000));
  EXPECT_EQ(outcome.displayText, quoted);
  EXPECT_FALSE(outcome.reply.has_value());
  EXPECT_EQ(outcome.message, kWrittenMessage);
}

// The fields without defaults come first, so a case names only what matters to it. printed is a
// view because its text may contain zero bytes. name becomes part of the test's name, so it must
// be letters, digits or underscores.
struct WriteCase {
  const char* name;
  bool started;
  std::string_view printed;
  std::string_view message;
  std::string_view startFailure = {};
  std::uint32_t exitCode = 0;
  std::string_view abnormalEnd = {};
};

// GoogleTest finds this by the argument's type and uses it to show the parameter; without it a
// failing case would be listed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class WriteMessage : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteMessage, JudgesWhatSendPrinted) {
  ScriptedRunner runner;
  // Set by position up to the reason for not starting; the exit code and the abnormal end follow
  // by name.
  RunResult run{GetParam().started, false, std::string(GetParam().printed),
                std::string(GetParam().startFailure)};
  run.exitCode = GetParam().exitCode;
  run.abnormalEnd = GetParam().abnormalEnd;
  runner.ScriptRun(run);
  // Default settings are enough here, because the message is expected to depend only on how the
  // tool ran and what it printed.
  const BoardOutcome outcome = WriteSettingsToBoard(runner, RepeaterSettings{});
  EXPECT_EQ(outcome.message, GetParam().message);
  // The frame is shown whatever the tool said.
  EXPECT_EQ(outcome.displayText, BuildSendArgument(RepeaterSettings{}));
  EXPECT_FALSE(outcome.reply.has_value());
  EXPECT_EQ(runner.calls().size(), 1u);
}

// The limit for a write lies between three and four printed bytes: "ab\n" still counts as written,
// "ab\r\n" means no board. ZeroBytesCount gives its length of 4 explicitly, since a view made from
// the bare literal would stop at the first zero and hold one byte, which would pass as success. An
// abnormal end outweighs the printed text, and it is the abnormal end, not the exit code, that
// decides: exit code 1 alone is still a success.
INSTANTIATE_TEST_SUITE_P(
    Outputs, WriteMessage,
    ::testing::Values(
        WriteCase{"Nothing", true, "", kWrittenMessage},
        WriteCase{"ThreeBytes", true, "ab\n", kWrittenMessage},
        WriteCase{"FourBytes", true, "ab\r\n", kBoardNotFoundMessage},
        WriteCase{"DeviceError", true, "No device found\r\n", kBoardNotFoundMessage},
        WriteCase{"ZeroBytesCount", true, std::string_view("a\0\0\0", 4), kBoardNotFoundMessage},
        WriteCase{"SendMissing", false, "", kMissingSendReport},
        WriteCase{"SendRefused", false, "", kRefusedSend, kRefused},
        // The tool's own exit codes are never judged.
        WriteCase{"ExitCodeOne", true, "", kWrittenMessage, {}, 1},
        WriteCase{"ExitCodeOneAndAnError", true, "No device\n", kBoardNotFoundMessage, {}, 1},
        // A crash or a library that would not load: the tool could not run,
        // whatever it printed first.
        WriteCase{"SendCrashedSilently", true, "", kCrashedSend, {}, 0, kCrashed},
        WriteCase{"SendCrashedAfterPrinting", true, "No device\n", kCrashedSend, {}, 0, kCrashed},
        WriteCase{"SendCouldNotLoad",
                  true,
                  "",
                  "Erro: não foi possível executar send.exe: Não foi encontrado",
                  {},
                  0xC0000135,
                  "Não foi encontrado"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other tests compare with the constants themselves, so a changed wording would pass there;
// here the texts are spelled out.
TEST(WriteSettingsToBoard, MessageTextsAreExact) {
  EXPECT_EQ(std::string(kWrittenMessage), "Configurações enviadas com sucesso!");
  EXPECT_EQ(std::string(kBoardNotFoundMessage),
            "Erro: a placa controladora não foi encontrada.\nVerifique se a placa encontra-se "
            "ligada ao PC via USB e\nse o Driver USB está instalado!");
  EXPECT_EQ(std::string(kReadMessage), "Configurações carregadas!");
  EXPECT_EQ(std::string(kNoDataMessage),
            "Não há dados para ler!\n\nA sua placa controladora requer atualização de firmware "
            "para habilitar esta função.\nFaça contato com o fabricante para orientações para "
            "atualização.");
  EXPECT_EQ(MissingFileMessage("send.exe"), kMissingSend);
  EXPECT_EQ(MissingFileMessage("receive.exe"), kMissingReceive);
  EXPECT_EQ(StartFailureMessage("send.exe", "Exec format error"),
            "Erro: não foi possível executar send.exe: Exec format error");
}

// ---- Read ----

TEST(ReadSettingsFromBoard, AsksSendsLaunchesTheReaperAndReceivesInThatOrder) {
  ScriptedRunner runner;
  // The three results are used in this order: send.exe prints nothing, which lets the read go on,
  // the reaper starts, and receive.exe prints the reply.
  runner.ScriptPrinted("");
  runner.ScriptLaunch(true);
  runner.ScriptPrinted(kReplyAB1 + "\r\n");

  const BoardOutcome outcome = ReadSettingsFromBoard(runner);

  ASSERT_EQ(runner.calls().size(), 3u);
  ExpectSendReadRequest(runner);
  const LaunchRequest& launch = LaunchAt(runner, 1);
  // The quotes belong to the launched file's name, unlike the plain executable names given to the
  // two runs.
  EXPECT_EQ(launch.file, "\"reaper.exe\"");
  EXPECT_EQ(launch.parameters, "");
  EXPECT_EQ(launch.show, ShowCommand::ShowNormal);
  const RunCall& receive = RunAt(runner, 2);
  EXPECT_EQ(receive.request.executable, "receive.exe");
  EXPECT_TRUE(receive.request.arguments.empty());
  // With the reaper running, this limit is only a backstop. It is the reaper's delay of 1000 ms
  // plus a grace of 15000 ms, so the reaper has ample time to end receive.exe first.
  EXPECT_EQ(receive.limit, kReaperDelay + kReceiveGrace);
  EXPECT_EQ(receive.limit, milliseconds(16000));

  EXPECT_EQ(outcome.message, kReadMessage);
  // The blanks that pad the Morse field are gone from the shown text, as is the one after the last
  // letter.
  EXPECT_EQ(outcome.displayText, ".- -... .----");
  ASSERT_TRUE(outcome.reply.has_value());
  EXPECT_EQ(outcome.reply->morseText, ".- -... .----");
  // Compared as a whole below, so a field not set here must come back with its default value.
  RepeaterSettings expected;
  expected.beaconAtivo = true;
  expected.indicativo = "AB1";
  expected.intervaloMin = 10;
  expected.tonalidadeCW = 5;
  expected.velocidadeCW = 2;
  expected.beep = 1;
  expected.totSeg = 180;
  expected.beepRotativo = false;
  expected.rabichoMs = 800;
  EXPECT_EQ(outcome.reply->settings, expected);
}

TEST(ReadSettingsFromBoard, ReadsEveryFieldAtItsPosition) {
  ScriptedRunner runner;
  runner.ScriptPrinted("");
  runner.ScriptLaunch(true);
  // The blanks fill the Morse field, so the digits start at index 38: 60 is the interval, 8 the
  // tone, 7 the speed, 9 the beep, 254 the time-out, 1 the rotating beep and 1500 the last field.
  // That makes 2 + 36 + 13 = 51 bytes. Neighbouring fields hold different values, so a reading
  // shifted by one position shows.
  runner.ScriptPrinted("}0" + std::string(36, ' ') + "6087925411500");

  const BoardOutcome outcome = ReadSettingsFromBoard(runner);
  ASSERT_TRUE(outcome.reply.has_value());
  const RepeaterSettings& s = outcome.reply->settings;
  EXPECT_FALSE(s.beaconAtivo);
  // A blank Morse field is a valid reply with an empty call sign, not missing data.
  EXPECT_EQ(s.indicativo, "");
  EXPECT_EQ(s.intervaloMin, 60);
  EXPECT_EQ(s.tonalidadeCW, 8);
  EXPECT_EQ(s.velocidadeCW, 7);
  EXPECT_EQ(s.beep, 9);
  EXPECT_EQ(s.totSeg, 254);
  EXPECT_TRUE(s.beepRotativo);
  EXPECT_EQ(s.rabichoMs, 1500);
  EXPECT_EQ(outcome.displayText, "");
  EXPECT_EQ(outcome.message, kReadMessage);
}

TEST(ReadSettingsFromBoard, BeaconIsOnOnlyForTheByteOne) {
  // Other digits, a blank and a letter all mean off, and none of them is an error, unlike a bad
  // character in a number field.
  for (const char byte : {'0', '1', '2', ' ', 'x'}) {
    ScriptedRunner runner;
    runner.ScriptPrinted("");
    runner.ScriptLaunch(true);
    std::string reply = kReplyAB1;
    // Index 1 is the byte right after the opening brace.
    reply[1] = byte;
    runner.ScriptPrinted(reply);
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    ASSERT_TRUE(outcome.reply.has_value());
    EXPECT_EQ(outcome.reply->settings.beaconAtivo, byte == '1') << "byte " << byte;
  }
}

// Stricter than a write, which lets up to three bytes pass: here a single newline already ends the
// read.
TEST(ReadSettingsFromBoard, AnyOutputOfTheRequestMeansNoBoardAndStops) {
  for (const std::string& printed :
       {std::string("x"), std::string("\n"), std::string("No device found\r\n")}) {
    ScriptedRunner runner;
    runner.ScriptPrinted(printed);
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    EXPECT_EQ(outcome.message, kBoardNotFoundMessage);
    EXPECT_FALSE(outcome.displayText.has_value());
    EXPECT_FALSE(outcome.reply.has_value());
    EXPECT_EQ(runner.calls().size(), 1u) << "neither the reaper nor receive.exe may run";
    // The script holds one result only, so the read must have used it and asked for nothing more.
    EXPECT_TRUE(runner.AllConsumed());
  }
}

// A missing tool, and one that is there but refused with the system's reason.
struct NotStarted {
  // Empty when the tool gave no reason, which is reported as a missing file; otherwise the reason
  // is quoted in the message.
  std::string_view reason;
  std::string_view sendMessage;
  std::string_view receiveMessage;
};
const NotStarted kNotStarted[] = {{"", kMissingSendReport, kMissingReceiveReport},
                                  {kRefused, kRefusedSend, kRefusedReceive}};

TEST(ReadSettingsFromBoard, SendThatCannotStartIsReported) {
  for (const NotStarted& c : kNotStarted) {
    ScriptedRunner runner;
    runner.ScriptNotStarted(std::string(c.reason));
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    EXPECT_EQ(outcome.message, c.sendMessage);
    EXPECT_FALSE(outcome.displayText.has_value());
    EXPECT_FALSE(outcome.reply.has_value());
    ASSERT_EQ(runner.calls().size(), 1u);
    // The request is checked even though the tool did not start, so a failure cannot hide a wrong
    // command line.
    ExpectSendReadRequest(runner);
  }
}

TEST(ReadSettingsFromBoard, SendThatEndedAbnormallyCouldNotRun) {
  // One end by a signal and one by an exit code that stands for a failed start. The message is the
  // same for both, because it takes its reason from abnormalEnd alone.
  const RunResult ends[] = {Ended("", 0, 11, std::string(kCrashed)),
                            Ended("", 0xC0000135, 0, std::string(kCrashed))};
  for (const RunResult& end : ends) {
    ScriptedRunner runner;
    runner.ScriptRun(end);
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    EXPECT_EQ(outcome.message, kCrashedSend);
    EXPECT_FALSE(outcome.reply.has_value());
    EXPECT_EQ(runner.calls().size(), 1u) << "neither the reaper nor receive.exe may run";
  }
}

// Ended by the reaper (a signal or a forced exit code from elsewhere) or by the read's own
// limit: that is how every read ends, and what receive.exe printed is the reply.
TEST(ReadSettingsFromBoard, HowReceiveEndedIsNotJudged) {
  // The kill command's signal, where the system has signals.
  const std::string killed = KillReceiveSignal() != 0 ? "Killed" : "";
  // Where KillReceiveSignal() is 0, killed is empty and the first case is an ordinary end. The
  // second has a nonzero exit code, the third was ended at the time limit. The same reply must be
  // read from each.
  const RunResult ends[] = {Ended(kReplyAB1 + "\r\n", 0, KillReceiveSignal(), killed),
                            Ended(kReplyAB1 + "\r\n", 1),
                            Ended(kReplyAB1 + "\r\n", 0, 9, "", true)};
  for (const RunResult& end : ends) {
    ScriptedRunner runner;
    runner.ScriptRun(Ended("", 3));  // an exit code of send.exe is not judged either
    runner.ScriptLaunch(true);
    runner.ScriptRun(end);
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    EXPECT_EQ(outcome.message, kReadMessage) << end.abnormalEnd;
    ASSERT_TRUE(outcome.reply.has_value());
    EXPECT_EQ(outcome.reply->settings.indicativo, "AB1");
  }
}

TEST(ReadSettingsFromBoard, ReceiveThatCannotStartIsReported) {
  for (const NotStarted& c : kNotStarted) {
    ScriptedRunner runner;
    runner.ScriptPrinted("");
    runner.ScriptLaunch(true);
    runner.ScriptNotStarted(std::string(c.reason));
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    EXPECT_EQ(outcome.message, c.receiveMessage);
    EXPECT_FALSE(outcome.displayText.has_value());
    EXPECT_FALSE(outcome.reply.has_value());
    // All three calls are made, because the reaper is launched before receive.exe is tried; a
    // receive.exe that cannot start is noticed only then.
    EXPECT_EQ(runner.calls().size(), 3u);
  }
}

TEST(ReadSettingsFromBoard, WithoutTheReaperTheReadEndsReceiveAfterTheReapersDelay) {
  ScriptedRunner runner;
  runner.ScriptPrinted("");
  // The failed launch does not stop the read. It only changes who ends receive.exe: the runner's
  // own limit takes the reaper's place.
  runner.ScriptLaunch(false);
  // The runner ended the tool at the limit; what it printed still counts.
  runner.ScriptRun(RunResult{true, true, kReplyAB1 + "\r\n"});

  const BoardOutcome outcome = ReadSettingsFromBoard(runner);
  ASSERT_EQ(runner.calls().size(), 3u);
  const RunCall& receive = RunAt(runner, 2);
  EXPECT_EQ(receive.request.executable, "receive.exe");
  // No grace is added here, as there is no reaper to wait for: 1000 ms instead of 16000 ms.
  EXPECT_EQ(receive.limit, kReaperDelay);
  EXPECT_EQ(receive.limit, milliseconds(1000));
  EXPECT_EQ(outcome.message, kReadMessage);
  ASSERT_TRUE(outcome.reply.has_value());
  EXPECT_EQ(outcome.reply->settings.indicativo, "AB1");
}

TEST(ReadSettingsFromBoard, WithoutTheReaperAndWithoutAReplyGivesNoData) {
  ScriptedRunner runner;
  runner.ScriptPrinted("");
  runner.ScriptLaunch(false);
  // Ended at the limit with nothing printed. The message is the one for a board that cannot
  // answer, not one about time, since running into the limit is normal here.
  runner.ScriptRun(RunResult{true, true, ""});
  const BoardOutcome outcome = ReadSettingsFromBoard(runner);
  EXPECT_EQ(outcome.message, kNoDataMessage);
}

TEST(ReadSettingsFromBoard, ShortRepliesMeanNoData) {
  // 39 is the longest reply still taken as no data. It ends after the first of the interval's two
  // digits, at index 38.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{39}}) {
    ScriptedRunner runner;
    runner.ScriptPrinted("");
    runner.ScriptLaunch(true);
    runner.ScriptPrinted(kReplyAB1.substr(0, size));
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    EXPECT_EQ(outcome.message, kNoDataMessage) << size << " bytes";
    EXPECT_FALSE(outcome.displayText.has_value());
    EXPECT_FALSE(outcome.reply.has_value());
  }
}

TEST(ReadSettingsFromBoard, ReplyEndingBeforeItsLastFieldThrows) {
  // From 40 bytes on a reply counts as data, so a missing field is an error instead of the no-data
  // message. 40 ends just before the tone, 46 just before the rotating beep, and 50 lacks the
  // final digit of the last field.
  for (const std::size_t size : {std::size_t{40}, std::size_t{46}, std::size_t{50}}) {
    ScriptedRunner runner;
    runner.ScriptPrinted("");
    runner.ScriptLaunch(true);
    runner.ScriptPrinted(kReplyAB1.substr(0, size));
    EXPECT_THROW(ReadSettingsFromBoard(runner), Error) << size << " bytes";
  }
}

TEST(ReadSettingsFromBoard, BytesAfterTheLastFieldAreIgnored) {
  ScriptedRunner runner;
  runner.ScriptPrinted("");
  runner.ScriptLaunch(true);
  // The noise holds digits on purpose: the last field ends at its fixed width, so the 123 must not
  // find its way into the 800.
  runner.ScriptPrinted(kReplyAB1 + "\r\ntrailing noise 123");
  const BoardOutcome outcome = ReadSettingsFromBoard(runner);
  ASSERT_TRUE(outcome.reply.has_value());
  EXPECT_EQ(outcome.reply->settings.rabichoMs, 800);
  EXPECT_EQ(outcome.message, kReadMessage);
}

TEST(ReadSettingsFromBoard, BadFieldThrowsTheConversionErrorAndGivesNoOutcome) {
  ScriptedRunner runner;
  runner.ScriptPrinted("");
  runner.ScriptLaunch(true);
  std::string reply = kReplyAB1;
  reply[40] = 'X';  // position 41, the tone
  runner.ScriptPrinted(reply);
  // The conversion's own error leaves the read unchanged, in its own wording, and is not turned
  // into an outcome with a message.
  try {
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    FAIL() << "no error; message was " << outcome.message;
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "\"X\" is an invalid integer");
  }
}

// A crash is no firmware that cannot answer: the tool's failure is named with the system's
// reason, whatever it printed before.
TEST(ReadSettingsFromBoard, ReceiveThatCrashedIsReportedAsTheToolFailing) {
  // The tool printed nothing, part of a reply, and a whole valid one. Even the last is thrown
  // away, because an abnormal end is judged before the printed text.
  const RunResult crashes[] = {
      Ended("", 0xC0000005, 0, "Access violation"),
      Ended(kReplyAB1.substr(0, 10), 0, 11, std::string(kCrashed)),
      Ended(kReplyAB1 + "\r\n", 0, 6, "Aborted"),
  };
  for (const RunResult& crash : crashes) {
    // An end by the signal of the kill command is how a read normally finishes, so such a case
    // would be read as a reply and is left out where the numbers agree.
    if (crash.signal != 0 && crash.signal == KillReceiveSignal()) continue;
    ScriptedRunner runner;
    runner.ScriptPrinted("");
    runner.ScriptLaunch(true);
    runner.ScriptRun(crash);
    const BoardOutcome outcome = ReadSettingsFromBoard(runner);
    // The reason comes from the case itself, so each crash must be reported with its own text.
    EXPECT_EQ(outcome.message, StartFailureMessage(kReceiveTool, crash.abnormalEnd));
    EXPECT_FALSE(outcome.reply.has_value());
    EXPECT_FALSE(outcome.displayText.has_value());
  }
}

// A send.exe ended at its limit or by an interruption says nothing about the board: neither the
// written message nor the board-not-found one, and a read goes no further.
TEST(BoardOperations, SendEndedByForceIsReportedWithTheToolAndTheLimit) {
  // Writing and reading have separate expected messages because, at the limit, each tells what the
  // board may or may not have received. An interruption gives the same text for both.
  struct Case {
    const char* name;
    bool timedOut;
    bool interrupted;
    std::string writeMessage;
    std::string readMessage;
  };
  const Case cases[] = {
      {"limit", true, false,
       "Erro: send.exe não terminou em 15 segundos e foi encerrado.\nA placa pode ou não ter "
       "recebido as configurações.",
       "Erro: send.exe não terminou em 15 segundos e foi encerrado.\nA placa pode ou não ter "
       "recebido o pedido de leitura."},
      {"interruption", false, true, kInterruptedMessage, kInterruptedMessage},
  };
  for (const Case& c : cases) {
    // abnormalEnd stays empty although a signal is set, so only the two flags below can explain
    // the forced end. Without looking at them, an empty output would pass as success.
    RunResult ended = Ended("", 0, 9);
    ended.timedOut = c.timedOut;
    ended.interrupted = c.interrupted;
    ScriptedRunner writer;
    writer.ScriptRun(ended);
    EXPECT_EQ(WriteSettingsToBoard(writer, RepeaterSettings{}).message, c.writeMessage) << c.name;

    ScriptedRunner reader;
    reader.ScriptRun(ended);
    const BoardOutcome read = ReadSettingsFromBoard(reader);
    EXPECT_EQ(read.message, c.readMessage) << c.name;
    EXPECT_EQ(reader.calls().size(), 1u) << c.name << ": neither the reaper nor receive.exe";
  }
}

// Judged by all the tool printed, of which the runner keeps only the start.
TEST(BoardOperations, OutputBeyondWhatIsKeptStillCounts) {
  RunResult flood = Ended("", 0);
  // 300 shifted by 20 bits is 314572800 bytes, while the kept text is empty. Judging by the text
  // alone would report a successful write and let the read go on.
  flood.printedBytes = std::uint64_t{300} << 20;
  ScriptedRunner writer;
  writer.ScriptRun(flood);
  EXPECT_EQ(WriteSettingsToBoard(writer, RepeaterSettings{}).message, kBoardNotFoundMessage);

  ScriptedRunner reader;
  reader.ScriptRun(flood);
  EXPECT_EQ(ReadSettingsFromBoard(reader).message, kBoardNotFoundMessage);
}

// The reaper is ended after receive.exe's run and before the read returns, however it returns.
TEST(ReadSettingsFromBoard, TheReaperHasEndedWhenTheReadReturns) {
  // One case for each way out after receive.exe's run: a reply, no data, a tool that did not
  // start, an interruption and an exception.
  struct Case {
    const char* name;
    RunResult received;
    bool throws;
  };
  // Left at its defaults, this is the result of a tool that never started.
  RunResult notStarted;
  RunResult interrupted = Ended("", 0, 9);
  interrupted.interrupted = true;
  std::string badReply = kReplyAB1;
  // The tone again, as the one case here that leaves the read by an exception.
  badReply[40] = 'X';
  const Case cases[] = {
      {"reply", Ended(kReplyAB1, 1), false},   {"short reply", Ended("}1", 0), false},
      {"not started", notStarted, false},      {"interrupted", interrupted, false},
      {"bad field", Ended(badReply, 0), true},
  };
  for (const Case& c : cases) {
    ScriptedRunner runner;
    runner.ScriptPrinted("");
    runner.ScriptLaunch(true);
    runner.ScriptRun(c.received);
    // Ending the reaper must not depend on reaching a return statement: the exception passes
    // through the read, and the reaper has to be ended on that path as well.
    if (c.throws) {
      EXPECT_THROW(ReadSettingsFromBoard(runner), Error) << c.name;
    } else {
      EXPECT_NO_THROW(ReadSettingsFromBoard(runner)) << c.name;
    }
    // Exactly one end is expected, and its value 3 matches the three calls of a full read:
    // send.exe, the reaper and receive.exe. An end before receive.exe's run would take away the
    // program meant to stop it.
    EXPECT_EQ(runner.ownedEnds(), std::vector<std::size_t>{3}) << c.name;
  }
}

}  // namespace
}  // namespace ventrel
