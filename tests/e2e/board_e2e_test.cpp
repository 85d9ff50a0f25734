// The board operations against the virtual board's real send.exe and receive.exe and the real
// reaper, each test in a working directory of its own that holds copies of the three programs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "codec/error.h"
#include "codec/fields.h"
#include "codec/frames.h"
#include "codec/morse.h"
#include "codec/settings.h"
#include "files/path_text.h"
#include "link/board.h"
#include "link/runner.h"
#include "link/tools.h"
#include "tests/e2e/run_program.h"
#include "tests/fixtures/examples.h"
#include "tests/fixtures/random_settings.h"
#include "tools/virtual-board/board_state.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;
namespace vb = virtualboard;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kStateFile = "virtual-board.txt";
// Far longer than any run needs, far shorter than receive.exe's own lifetime of 30 s.
constexpr auto kGenerous = std::chrono::seconds(20);
// For a receive.exe that waits for the reaper: as long as can be while still short of its own
// 30 s, so that a limit reached means the reaper did not come.
constexpr auto kReceiveBound = std::chrono::seconds(28);

// The system's runner, remembering what every tool run gave, so a test can tell whether the
// reaper or the read's own limit ended receive.exe.
//
// With the reaper launched, the read's own bound (the reaper's second and a few more) is only a
// backstop for a reaper that never comes. Under Wine on a busy machine every process start takes
// seconds, and the reaper's start, its second and its cmd and taskkill can together outlast that
// bound; the tests then give receive.exe kReceiveBound instead, so that what they see is the
// reaper's work. board_tests check the bound the read asks for.
//
// For the same reason the reaper is launched only once receive.exe runs: under a busy Wine the
// start of receive.exe alone can outlast the reaper's second, cmd and taskkill, and a kill that
// comes first finds nothing to end. On Windows a start takes milliseconds, so the order the read
// uses (reaper, then receive.exe; board_tests check it) gives the same end there.
class RecordingRunner final : public ToolRunner {
 public:
  explicit RecordingRunner(fs::path startedMark = fs::absolute("receive-started"))
      : startedMark_(std::move(startedMark)) {
    testing::SetEnvironment(vb::kReceiveStartedVariable, startedMark_.string());
  }
  ~RecordingRunner() override { testing::SetEnvironment(vb::kReceiveStartedVariable, ""); }

  RunResult Run(const ToolRequest& request,
                std::optional<std::chrono::milliseconds> limit = std::nullopt) override {
    if (limit == kReaperDelay + kReceiveGrace) limit = kReceiveBound;
    std::optional<LaunchRequest> reaper;
    DeferredProgram* owner = nullptr;
    if (request.executable == kReceiveTool) {
      reaper.swap(pendingReaper_);
      std::swap(owner, pendingOwner_);
    }
    if (!reaper) return Record(request, system_.Run(request, limit));

    std::error_code ignored;
    fs::remove(startedMark_, ignored);
    std::atomic<bool> runEnded{false};
    std::thread launcher([&] {
      while (!runEnded && !fs::exists(startedMark_))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (!runEnded) owner->program = system_.LaunchOwned(*reaper);
    });
    RunResult result = system_.Run(request, limit);
    runEnded = true;
    launcher.join();
    EXPECT_TRUE(owner->program != nullptr || !result.started) << "the reaper could not be launched";
    return Record(request, std::move(result));
  }
  bool Launch(const LaunchRequest& request) override { return system_.Launch(request); }
  // A reaper that is not there is handed on at once, so the read learns that it was not taken.
  std::unique_ptr<OwnedProgram> LaunchOwned(const LaunchRequest& request) override {
    if (request.file != kReaperFile || !fs::exists("reaper.exe"))
      return system_.LaunchOwned(request);
    auto owner = std::make_unique<DeferredProgram>();
    pendingReaper_ = request;
    pendingOwner_ = owner.get();
    return owner;
  }

  std::vector<RunResult> RunsOf(const std::string& executable) const {
    std::vector<RunResult> found;
    for (const auto& [name, result] : runs_)
      if (name == executable) found.push_back(result);
    return found;
  }

 private:
  RunResult Record(const ToolRequest& request, RunResult result) {
    runs_.push_back({request.executable, result});
    return result;
  }

  fs::path startedMark_;
  SystemToolRunner system_;
  // The reaper, launched during the run of receive.exe and ended with this by the read.
  struct DeferredProgram final : OwnedProgram {
    std::unique_ptr<OwnedProgram> program;
  };

  std::optional<LaunchRequest> pendingReaper_;
  DeferredProgram* pendingOwner_ = nullptr;
  std::vector<std::pair<std::string, RunResult>> runs_;
};

std::string ReplyAB1() { return examples::FrameWith('1', ".- -... .---- "); }

class BoardE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    send_ = fs::absolute(VENTREL_SEND_EXE);
    receive_ = fs::absolute(VENTREL_RECEIVE_EXE);
    reaper_ = fs::absolute(VENTREL_REAPER_EXE);

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    stage_ = fs::absolute(VENTREL_E2E_SCRATCH) / name;
    std::error_code ignored;
    fs::remove_all(stage_, ignored);
    fs::create_directories(stage_);
    for (const fs::path& tool : {send_, receive_, reaper_})
      fs::copy_file(tool, stage_ / tool.filename(), fs::copy_options::overwrite_existing);
    fs::current_path(stage_);
  }

  void TearDown() override { fs::current_path(home_); }

  // The state as a person would type it into the file.
  void WriteStateText(const std::string& text) {
    std::FILE* file = std::fopen(kStateFile, "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  void WriteState(const vb::BoardState& state) { vb::SaveState(state, kStateFile); }
  vb::BoardState State() const { return vb::LoadState(kStateFile); }

  fs::path home_, stage_, send_, receive_, reaper_;
};

RepeaterSettings SomeSettings() {
  RepeaterSettings settings;
  settings.beaconAtivo = true;
  settings.indicativo = "PY2XYZ";
  settings.intervaloMin = 15;
  settings.tonalidadeCW = 3;
  settings.velocidadeCW = 4;
  settings.beep = 7;
  settings.totSeg = 0;
  settings.beepRotativo = true;
  settings.rabichoMs = 1500;
  return settings;
}

TEST_F(BoardE2E, WrittenSettingsReadBackTheSame) {
  RecordingRunner runner;
  const RepeaterSettings settings = SomeSettings();

  const BoardOutcome written = WriteSettingsToBoard(runner, settings);
  EXPECT_EQ(written.message, kWrittenMessage);
  EXPECT_EQ(written.displayText, BuildSendArgument(settings));
  EXPECT_EQ(State().frame, BuildWriteFrame(settings));

  const BoardOutcome read = ReadSettingsFromBoard(runner);
  EXPECT_EQ(read.message, kReadMessage);
  ASSERT_TRUE(read.reply.has_value());
  EXPECT_EQ(read.reply->settings, settings);
  EXPECT_EQ(read.displayText, std::string(Trim(MorseEncode(settings.indicativo))));

  const auto receives = runner.RunsOf(kReceiveTool);
  ASSERT_EQ(receives.size(), 1u);
  EXPECT_TRUE(receives[0].started) << receives[0].startFailure;
  EXPECT_FALSE(receives[0].timedOut) << "the reaper, not the read's limit, ends receive.exe";
  EXPECT_EQ(receives[0].output, BuildWriteFrame(settings) + "\r\n");
  EXPECT_FALSE(State().armed) << "a reply is sent once";
}

TEST_F(BoardE2E, FreshBoardAnswersWithTheDefaults) {
  RecordingRunner runner;
  const BoardOutcome read = ReadSettingsFromBoard(runner);
  EXPECT_EQ(read.message, kReadMessage);
  ASSERT_TRUE(read.reply.has_value());
  EXPECT_EQ(read.reply->settings, RepeaterSettings{});
  EXPECT_EQ(read.displayText, "");
}

TEST_F(BoardE2E, UnpluggedBoardIsNotFound) {
  WriteStateText("plugged=no\n");
  RecordingRunner runner;

  EXPECT_EQ(WriteSettingsToBoard(runner, SomeSettings()).message, kBoardNotFoundMessage);
  const BoardOutcome read = ReadSettingsFromBoard(runner);
  EXPECT_EQ(read.message, kBoardNotFoundMessage);
  EXPECT_FALSE(read.reply.has_value());
  EXPECT_TRUE(runner.RunsOf(kReceiveTool).empty());
  EXPECT_EQ(State().frame, vb::FactoryState().frame) << "an unplugged board takes nothing";
}

TEST_F(BoardE2E, OldFirmwareTakesSettingsButHasNoDataToRead) {
  WriteStateText("firmware=old\n");
  RecordingRunner runner;

  EXPECT_EQ(WriteSettingsToBoard(runner, SomeSettings()).message, kWrittenMessage);
  const BoardOutcome read = ReadSettingsFromBoard(runner);
  EXPECT_EQ(read.message, kNoDataMessage);
  EXPECT_FALSE(read.reply.has_value());
  const auto receives = runner.RunsOf(kReceiveTool);
  ASSERT_EQ(receives.size(), 1u);
  EXPECT_EQ(receives[0].output, "");
  EXPECT_FALSE(receives[0].timedOut) << "the reaper ends a silent receive.exe too";
}

TEST_F(BoardE2E, ReplyWithABadFieldThrowsTheConversionError) {
  vb::BoardState state = vb::FactoryState();
  std::string reply = ReplyAB1();
  reply[40] = 'X';
  state.reply = reply;
  WriteState(state);
  RecordingRunner runner;
  try {
    const BoardOutcome read = ReadSettingsFromBoard(runner);
    FAIL() << "no error; message was " << read.message;
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "\"X\" is an invalid integer");
  }
}

TEST_F(BoardE2E, MalformedFramesAreRefusedAndNothingIsStored) {
  RepeaterSettings toneTooHigh;
  toneTooHigh.tonalidadeCW = 9;
  RepeaterSettings tooLong;  // seven characters whose Morse overflows its field
  tooLong.indicativo = "0000000";
  RepeaterSettings noInterval;
  noInterval.intervaloMin = 0;
  RepeaterSettings tailTooShort;
  tailTooShort.rabichoMs = 99;
  RepeaterSettings sevenBytes;  // fits the field, but no window holds seven characters
  sevenBytes.indicativo = "      A";

  for (const RepeaterSettings& settings :
       {toneTooHigh, tooLong, noInterval, tailTooShort, sevenBytes}) {
    RecordingRunner runner;
    EXPECT_EQ(WriteSettingsToBoard(runner, settings).message, kBoardNotFoundMessage)
        << BuildWriteFrame(settings);
    EXPECT_EQ(State().frame, vb::FactoryState().frame);
  }
}

TEST_F(BoardE2E, MissingToolsAreReportedMissing) {
  fs::remove(stage_ / reaper_.filename());  // no reaper left running after the test
  fs::remove(stage_ / receive_.filename());
  RecordingRunner runner;
  // The first line is the start check's; the folder searched, the working one, follows.
  const std::string where = "\nProcurado em: " + PathText(fs::current_path()) + "\n";
  const auto expectMissing = [&where](const std::string& message, const char* tool) {
    EXPECT_EQ(message.substr(0, message.find('\n')), MissingFileMessage(tool));
    EXPECT_NE(message.find(where), std::string::npos) << message;
  };
  expectMissing(ReadSettingsFromBoard(runner).message, kReceiveTool);
  fs::remove(stage_ / send_.filename());
  expectMissing(WriteSettingsToBoard(runner, SomeSettings()).message, kSendTool);
  expectMissing(ReadSettingsFromBoard(runner).message, kSendTool);
}

// A file of the tool's name that is no program: the message gives the system's reason.
TEST_F(BoardE2E, ToolsThatAreNoProgramsAreReportedWithTheSystemsReason) {
  const std::string sendReason = testing::NotAProgramReason(kSendTool);
  const std::string receiveReason = testing::NotAProgramReason(kReceiveTool);
  ASSERT_NE(sendReason, "");
  auto replaceByText = [](const fs::path& file) {
    fs::remove(file);
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("not a program\n", out);
    std::fclose(out);
    fs::permissions(file, fs::perms::owner_all);
  };
  fs::remove(stage_ / reaper_.filename());  // no reaper left running after the test
  RecordingRunner runner;

  replaceByText(stage_ / receive_.filename());
  EXPECT_EQ(ReadSettingsFromBoard(runner).message,
            StartFailureMessage(kReceiveTool, receiveReason));
  replaceByText(stage_ / send_.filename());
  EXPECT_EQ(WriteSettingsToBoard(runner, SomeSettings()).message,
            StartFailureMessage(kSendTool, sendReason));
  EXPECT_EQ(ReadSettingsFromBoard(runner).message, StartFailureMessage(kSendTool, sendReason));
}

// A receive.exe that crashes is the tool failing, with the system's reason; no firmware message
// that would send the user to the maker. Its end comes at once, long before the reaper's second,
// and the read's reaper must then be gone with the read: a receive.exe started after the read
// runs on until its own limit.
TEST_F(BoardE2E, ReceiveThatCrashesIsReportedAndTheReapersKillDoesNotOutliveTheRead) {
  fs::remove(stage_ / receive_.filename());
  fs::copy_file(fs::absolute(VENTREL_BROKEN_SEND_EXE), stage_ / receive_.filename());
  // The system's runner as it is: the reaper is launched before receive.exe starts.
  SystemToolRunner runner;

  const BoardOutcome read = ReadSettingsFromBoard(runner);
  const std::string failing = StartFailureMessage(kReceiveTool, "");
  EXPECT_EQ(read.message.substr(0, failing.size()), failing) << read.message;
  EXPECT_GT(read.message.size(), failing.size()) << "the system's reason is missing";
  EXPECT_FALSE(read.reply.has_value());

  fs::remove(stage_ / receive_.filename());
  fs::copy_file(receive_, stage_ / receive_.filename());
  WriteStateText("firmware=old\n");
  const RunResult later = RunAndCapture({(fs::path(".") / "receive.exe").string(), {}}, 4000ms);
  ASSERT_TRUE(later.started) << later.startFailure;
  EXPECT_TRUE(later.timedOut) << "the reaper of the read that had returned ended this receive.exe";
}

// A send.exe that starts but ends abnormally before printing (a DLL it imports is missing, or
// it crashes): silence from it is no board that took the frame. Write and read both say that
// send.exe could not run, with the system's text for how it ended.
TEST_F(BoardE2E, SendThatCannotRunIsReportedWithTheSystemsReason) {
  // Removed first: MinGW's copy_file does not overwrite.
  fs::remove(stage_ / send_.filename());
  fs::copy_file(fs::absolute(VENTREL_BROKEN_SEND_EXE), stage_ / send_.filename());
  fs::remove(stage_ / reaper_.filename());  // no reaper left running if a read went on
  const testing::BrokenSendEnd expected = testing::ExpectedBrokenSendEnd();
  RecordingRunner runner;

  const BoardOutcome written = WriteSettingsToBoard(runner, SomeSettings());
  const BoardOutcome read = ReadSettingsFromBoard(runner);

  const auto sends = runner.RunsOf(kSendTool);
  ASSERT_EQ(sends.size(), 2u);
  for (const RunResult& sent : sends) {
    ASSERT_TRUE(sent.started) << sent.startFailure;
    EXPECT_EQ(sent.output, "");
    EXPECT_EQ(sent.exitCode, expected.exitCode);
    EXPECT_EQ(sent.signal, expected.signal);
    EXPECT_NE(sent.abnormalEnd, "");
  }
  EXPECT_EQ(written.message, StartFailureMessage(kSendTool, sends[0].abnormalEnd));
  EXPECT_EQ(read.message, StartFailureMessage(kSendTool, sends[1].abnormalEnd));
  EXPECT_FALSE(read.reply.has_value());
  EXPECT_TRUE(runner.RunsOf(kReceiveTool).empty());
  EXPECT_EQ(State().frame, vb::FactoryState().frame);
}

// Callsigns with bytes that have no code first, then random settings; every frame goes through
// the real send.exe.
TEST_F(BoardE2E, SendTakesEveryFrameTheWindowCanMake) {
  const std::uint32_t seed = testing::PropertySeed();
  SCOPED_TRACE("VENTREL_TEST_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  std::vector<RepeaterSettings> all;
  for (const char* callsign : {"PY2 AB", "PU2-AB", "A/B", " AB", "-AB", "000000", ""}) {
    RepeaterSettings settings = SomeSettings();
    settings.indicativo = callsign;
    all.push_back(settings);
  }
  while (all.size() < 60) all.push_back(testing::RandomSettings(random));

  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string frame = BuildWriteFrame(all[i]);
    const RunResult sent = RunAndCapture(ToolRequest{kSendTool, {"\"" + frame + "\""}}, kGenerous);
    ASSERT_TRUE(sent.started) << "settings " << i << ": " << sent.startFailure;
    ASSERT_FALSE(sent.timedOut) << "send.exe ran past " << kGenerous.count() << " s";
    ASSERT_EQ(sent.output, "") << "settings " << i << ", callsign \"" << all[i].indicativo
                               << "\": " << frame;
    ASSERT_EQ(State().frame, frame) << "settings " << i;
  }
}

TEST_F(BoardE2E, ReadWithoutTheReaperEndsAtTheReadsOwnLimit) {
  fs::remove(stage_ / reaper_.filename());
  RecordingRunner runner;
  const RepeaterSettings settings = SomeSettings();
  ASSERT_EQ(WriteSettingsToBoard(runner, settings).message, kWrittenMessage);

  const auto start = Clock::now();
  const BoardOutcome read = ReadSettingsFromBoard(runner);
  const auto elapsed = Clock::now() - start;

  EXPECT_LT(elapsed, kGenerous) << "receive.exe must not run to its own end";
  const auto receives = runner.RunsOf(kReceiveTool);
  ASSERT_EQ(receives.size(), 1u);
  EXPECT_TRUE(receives[0].timedOut);
  // The limit counts from receive.exe's start: a machine too busy to start it and let it answer
  // within that second (Wine under load) leaves the read with nothing, which it then says.
  if (receives[0].output.empty()) {
    EXPECT_EQ(read.message, kNoDataMessage);
    EXPECT_FALSE(read.reply.has_value());
    return;
  }
  EXPECT_EQ(receives[0].output, BuildWriteFrame(settings) + "\r\n");
  EXPECT_EQ(read.message, kReadMessage);
  ASSERT_TRUE(read.reply.has_value());
  EXPECT_EQ(read.reply->settings, settings);
}

// Waits until a running receive.exe has answered, which it shows by clearing the arm.
bool WaitUntilAnswered(const fs::path& stateFile) {
  const auto until = Clock::now() + kGenerous;
  while (Clock::now() < until) {
    try {
      if (!vb::LoadState(stateFile).armed) return true;
    } catch (const Error&) {
      // Caught between the virtual board's write and rename; look again.
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// receive.exe held at its first write, as if ended there: the board must already be disarmed.
TEST_F(BoardE2E, ReceiveDisarmsTheBoardBeforeItReplies) {
  vb::BoardState state = vb::FactoryState();
  state.armed = true;
  WriteState(state);

  testing::StuckOutputRun run(stage_ / receive_.filename());
  ASSERT_TRUE(run.Started());
  const bool answered = WaitUntilAnswered(kStateFile);
  ASSERT_TRUE(run.End());
  EXPECT_TRUE(answered) << "the board is still armed while receive.exe writes its reply";

  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(stage_)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".exe") left.push_back(name);
  }
  EXPECT_EQ(left, std::vector<std::string>{kStateFile}) << "no temporary file is left behind";
}

TEST_F(BoardE2E, ReaperEndsEveryRunningReceive) {
  vb::BoardState state = vb::FactoryState();
  state.armed = true;
  WriteState(state);

  // Each receive.exe answers the armed request and then waits to be ended.
  RunResult first, second;
  std::thread firstRun([&] {
    first = RunAndCapture(ToolRequest{kReceiveTool, {}}, kReceiveBound);
  });
  const bool firstAnswered = WaitUntilAnswered(kStateFile);
  WriteState(state);
  std::thread secondRun([&] {
    second = RunAndCapture(ToolRequest{kReceiveTool, {}}, kReceiveBound);
  });
  const bool secondAnswered = WaitUntilAnswered(kStateFile);

  const int exitCode = testing::RunForExitCode(stage_ / reaper_.filename());
  firstRun.join();
  secondRun.join();

  ASSERT_TRUE(firstAnswered && secondAnswered);
  EXPECT_EQ(exitCode, 0);
  for (const RunResult* run : {&first, &second}) {
    EXPECT_TRUE(run->started) << run->startFailure;
    EXPECT_FALSE(run->timedOut) << "the reaper did not end this receive.exe";
    EXPECT_EQ(run->output, state.frame + "\r\n");
  }
}

// Alone, the reaper waits its second (on Linux after waiting, a few seconds, for a receive.exe
// to run) and exits by itself.
TEST_F(BoardE2E, ReaperAloneExitsCleanlyByItself) {
  const auto start = Clock::now();
  const int exitCode = testing::RunForExitCode(stage_ / reaper_.filename());
  const auto elapsed = Clock::now() - start;
  EXPECT_EQ(exitCode, 0);
  EXPECT_GE(elapsed, std::chrono::milliseconds(900)) << "the reaper waits its second first";
  EXPECT_LT(elapsed, kGenerous);
}

}  // namespace
}  // namespace ventrel
