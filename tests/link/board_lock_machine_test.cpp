// The machine's board lock between two programs: one holds it, the other waits and says so. On
// Windows the lock is the machine's mutex, not the session's.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "codec/error.h"
#include "link/board_lock.h"
#include "link/board_lock_system.h"
#include "link/runner.h"
#include "support.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool AppearsWithin(const fs::path& file, std::chrono::seconds bound) {
  const auto until = Clock::now() + bound;
  while (!fs::exists(file)) {
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// board_lock_holder run on a thread of the test, through the runner, until released.
class HoldingProgram {
 public:
  explicit HoldingProgram(const std::string& name) {
    const std::string unique = std::to_string(Clock::now().time_since_epoch().count());
    held_ = fs::current_path() / ("lock-held-" + unique);
    release_ = fs::current_path() / ("lock-release-" + unique);
    const ToolRequest request{
        linktest::InDirectory(linktest::OwnDirectory(), "board_lock_holder.exe"),
        {name, held_.string(), release_.string()}};
    thread_ = std::thread([this, request] { result_ = RunAndCapture(request, 90s); });
  }
  ~HoldingProgram() {
    Release();
    if (thread_.joinable()) thread_.join();
    std::error_code ignored;
    fs::remove(held_, ignored);
    fs::remove(release_, ignored);
  }
  HoldingProgram(const HoldingProgram&) = delete;
  HoldingProgram& operator=(const HoldingProgram&) = delete;

  bool Holds() const { return AppearsWithin(held_, 60s); }
  bool HoldsNow() const { return fs::exists(held_); }
  void Release() {
    if (!fs::exists(release_)) std::ofstream(release_) << "";
  }
  RunResult Ended() {
    Release();
    if (thread_.joinable()) thread_.join();
    return result_;
  }

 private:
  fs::path held_, release_;
  RunResult result_;
  std::thread thread_;
};

TEST(MachineLockBetweenPrograms, AnotherProgramHoldingItMakesThisOneWaitAndSaySo) {
  HoldingProgram other("machine");
  ASSERT_TRUE(other.Holds()) << "the other program never took the lock";
  std::vector<std::string> notes;
  try {
    const BoardLock lock(500ms, [&](const std::string& note) { notes.push_back(note); });
    FAIL() << "taken while another program held it";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), BoardBusyMessage(500ms).c_str());
  }
  EXPECT_EQ(notes, std::vector<std::string>{kBoardWaitingNote});
  other.Release();
  EXPECT_NO_THROW({ const BoardLock lock(30s); });
  const RunResult ended = other.Ended();
  EXPECT_TRUE(ended.started);
  EXPECT_EQ(ended.exitCode, 0u) << ended.output;
  EXPECT_EQ(ended.output.find("Aguardando"), std::string::npos) << ended.output;
}

TEST(MachineLockBetweenPrograms, AProgramWaitingForItTakesItOnceReleased) {
  std::optional<BoardLock> mine;
  mine.emplace(30s);
  HoldingProgram other("machine");
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(other.HoldsNow()) << "taken while this program held it";
  mine.reset();
  ASSERT_TRUE(other.Holds()) << "the waiting program did not take the released lock";
  const RunResult ended = other.Ended();
  EXPECT_EQ(ended.exitCode, 0u) << ended.output;
  EXPECT_NE(ended.output.find(kBoardWaitingNote), std::string::npos) << ended.output;
}

#ifdef _WIN32
// Seen by every session and every user: the machine's namespace, and not the session's.
TEST(MachineLockBetweenPrograms, IsTheMachinesMutexNotTheSessions) {
  EXPECT_EQ(board_lock::MachineLockName(), "Ventrel.Placa");
  std::vector<std::string> notes;
  const BoardLock lock(30s, [&](const std::string& note) { notes.push_back(note); });
  EXPECT_TRUE(notes.empty()) << notes.front();
  const HANDLE global = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\Ventrel.Placa");
  EXPECT_NE(global, nullptr) << "no machine-wide mutex, error " << GetLastError();
  if (global != nullptr) {
    EXPECT_EQ(WaitForSingleObject(global, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the machine's mutex is not the one held";
    CloseHandle(global);
  }
  const HANDLE local = OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\Ventrel.Placa");
  EXPECT_EQ(local, nullptr) << "a session mutex was made";
  if (local != nullptr) CloseHandle(local);
}

// Another user's program opens the mutex with no more than waiting and releasing; nobody may
// change who can use it.
TEST(MachineLockBetweenPrograms, AnyUserMayWaitForTheMutexButNoneChangeItsRights) {
  const BoardLock lock(30s);
  const HANDLE mutex =
      OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, L"Global\\Ventrel.Placa");
  ASSERT_NE(mutex, nullptr) << GetLastError();
  CloseHandle(mutex);
  const HANDLE changing = OpenMutexW(WRITE_DAC, FALSE, L"Global\\Ventrel.Placa");
  EXPECT_EQ(changing, nullptr) << "the mutex's rights can be changed by its maker";
  if (changing != nullptr) CloseHandle(changing);
}
#endif

}  // namespace
}  // namespace ventrel
