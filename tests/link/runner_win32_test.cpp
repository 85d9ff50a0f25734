// Reads of the tool's output replaced through the runner's read seam. After a failed read the run
// closes the pipe, the tool stops on its broken pipe, and the run returns with what it had; reads
// that never empty the pipe do not keep the run past its limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "link/runner_win32.h"
#include "tests/link/pattern.h"

namespace ventrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A limit the helper reaches its first write within, under Wine on a busy machine too, where a
// program's main can run hundreds of milliseconds after its start.
constexpr std::chrono::milliseconds kPastToolStart{2000};

// The reads a run has made; a reader counts them. One run at a time.
std::atomic<int> reads{0};

BOOL RealRead(HANDLE pipe, void* buffer, DWORD size, DWORD* got) {
  return ReadFile(pipe, buffer, size, got, nullptr);
}

BOOL FailingRead(HANDLE, void*, DWORD, DWORD* got) {
  *got = 0;
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return FALSE;
}

BOOL EmptyRead(HANDLE, void*, DWORD, DWORD* got) {
  *got = 0;
  return TRUE;
}

// Three good reads, then failures.
BOOL FailingAfterThreeReads(HANDLE pipe, void* buffer, DWORD size, DWORD* got) {
  return ++reads <= 3 ? RealRead(pipe, buffer, size, got) : FailingRead(pipe, buffer, size, got);
}

// Claims the waiting bytes without taking them, so the pipe is never found empty.
BOOL ReadLeavingThePipeFull(HANDLE, void* buffer, DWORD size, DWORD* got) {
  std::fill_n(static_cast<char*>(buffer), size, 'x');
  *got = size;
  return TRUE;
}

struct Case {
  const char* name;
  win32::PipeReader read;
  int goodReads;
};

TEST(WindowsRunner, FailedReadClosesThePipeAndReturns) {
  const Case cases[] = {
      {"failing read", &FailingRead, 0},
      {"zero-byte read", &EmptyRead, 0},
      {"failing after three reads", &FailingAfterThreeReads, 3},
  };
  for (const Case& c : cases) {
    reads = 0;
    const auto start = Clock::now();
    // The limit only keeps a faulty runner from hanging the test; it must not be reached.
    const RunResult r = win32::RunAndCaptureReadingWith({"linkhelper.exe", {"--flood=20000"}},
                                                        std::chrono::milliseconds(20000), c.read);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_TRUE(r.started) << c.name;
    EXPECT_FALSE(r.timedOut) << c.name << ": the tool was left blocked on a full pipe";
    EXPECT_LT(took, 10s) << c.name << " took " << took.count() << " ms";
    EXPECT_EQ(r.output.empty(), c.goodReads == 0) << c.name;
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < r.output.size(); ++i)
      wrong += r.output[i] != linkpattern::ByteAt(i);
    EXPECT_EQ(wrong, 0u) << c.name << ": the bytes read before the failure are kept";
  }
}

// Every pass finds output waiting and reads it; the limit is still tested on each one.
TEST(WindowsRunner, LimitHoldsWhileEveryPassFindsOutput) {
  const auto start = Clock::now();
  const RunResult r = win32::RunAndCaptureReadingWith(
      {"linkhelper.exe", {"--out=x", "--sleep=20000"}}, kPastToolStart, &ReadLeavingThePipeFull);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_TRUE(r.timedOut);
  EXPECT_LT(took, kPastToolStart + 4700ms)
      << "a " << kPastToolStart.count() << " ms limit took " << took.count() << " ms";
  EXPECT_NE(r.output, "");
}

// The status of an abnormal end and the system's one-line text for it; the runner's own end at
// the limit and ordinary exit codes are no abnormal end.
TEST(WindowsRunner, HowTheToolEndedIsReported) {
  struct EndCase {
    const char* name;
    ToolRequest request;
    std::optional<std::chrono::milliseconds> limit;
    DWORD exitCode;
    bool abnormal;
  };
  const EndCase cases[] = {
      {"exit 0", {"linkhelper.exe", {"--out=x"}}, std::nullopt, 0, false},
      {"exit 7", {"linkhelper.exe", {"--exit=7"}}, std::nullopt, 7, false},
      {"crash", {"linkhelper.exe", {"--crash"}}, std::nullopt, 0xC0000005, true},
      {"DLL not found", {"needs_absent_dll.exe", {}}, std::nullopt, 0xC0000135, true},
      {"ended at the limit", {"linkhelper.exe", {"--sleep=60000"}}, 300ms, 1, false},
  };
  for (const EndCase& c : cases) {
    const RunResult r = RunAndCapture(c.request, c.limit);
    ASSERT_TRUE(r.started) << c.name << ": " << r.startFailure;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.signal, 0) << c.name;
    EXPECT_EQ(r.timedOut, c.limit.has_value()) << c.name;
    if (!c.abnormal) {
      EXPECT_EQ(r.abnormalEnd, "") << c.name;
      continue;
    }
    EXPECT_NE(r.abnormalEnd, "") << c.name;
    EXPECT_EQ(r.abnormalEnd.find_first_of("\r\n%"), std::string::npos) << r.abnormalEnd;
    EXPECT_EQ(r.abnormalEnd.rfind("0x", 0), std::string::npos)
        << c.name << ": the system has a text for it: " << r.abnormalEnd;
  }
}

}  // namespace
}  // namespace ventrel
