// The machine's board lock between two programs: one holds it, the other waits and says so. On
// Windows the lock is the machine's mutex, not the session's.
#ifdef _WIN32
#include <windows.h>
// After windows.h, whose types they use.
#include <aclapi.h>
#include <sddl.h>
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
  // Tried from another thread: a mutex is its owning thread's again at once.
  DWORD waited = WAIT_FAILED;
  std::thread([&] {
    const HANDLE global = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\Ventrel.Placa");
    if (global == nullptr) return;
    waited = WaitForSingleObject(global, 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0) ReleaseMutex(global);
    CloseHandle(global);
  }).join();
  EXPECT_EQ(waited, static_cast<DWORD>(WAIT_TIMEOUT))
      << "the machine's mutex is missing or not the one held";
  const HANDLE local = OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\Ventrel.Placa");
  EXPECT_EQ(local, nullptr) << "a session mutex was made";
  if (local != nullptr) CloseHandle(local);
}

// Another user's program opens the mutex with no more than waiting and releasing; nobody, its
// maker included (owner rights), may change who can. Read back from the mutex itself: Wine 8
// grants every access a program of its asks, whatever the rights say.
TEST(MachineLockBetweenPrograms, AnyUserMayWaitForTheMutexButNoneChangeItsRights) {
  const BoardLock lock(30s);
  const HANDLE mutex =
      OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE | READ_CONTROL, FALSE, L"Global\\Ventrel.Placa");
  ASSERT_NE(mutex, nullptr) << GetLastError();
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL dacl = nullptr;
  ASSERT_EQ(GetSecurityInfo(mutex, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  LPWSTR text = nullptr;
  ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(
      descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr));
  const std::wstring rights = text;
  LocalFree(text);
  LocalFree(descriptor);
  CloseHandle(mutex);
  // Everyone: wait and release; owner rights: the same and no more; the system: all.
  EXPECT_EQ(std::string(rights.begin(), rights.end()),
            "D:(A;;0x100001;;;WD)(A;;0x100001;;;OW)(A;;0x1f0001;;;SY)");
}
#endif

}  // namespace
}  // namespace ventrel
