// The lock that keeps two programs from talking to the board at once. Within one process two
// locks exclude each other as two programs' do: each holds its own lock file or mutex handle.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "codec/error.h"
#include "link/board.h"
#include "link/board_lock.h"

namespace ventrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A runtime folder of the test's own, so that other tests' board operations do not meet it.
class BoardLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    folder_ = std::filesystem::temp_directory_path() /
              ("ventrel-lock-" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder_);
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
#endif
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
};

// Held on a thread of its own until released, as another program would hold it.
class Holder {
 public:
  Holder()
      : thread_([this] {
          BoardLock lock;
          held_ = true;
          while (!release_) std::this_thread::sleep_for(5ms);
        }) {
    const auto until = Clock::now() + 30s;
    while (!held_ && Clock::now() < until) std::this_thread::sleep_for(5ms);
  }
  ~Holder() {
    release_ = true;
    thread_.join();
  }
  bool Held() const { return held_; }
  void Release() { release_ = true; }

 private:
  std::atomic<bool> held_{false};
  std::atomic<bool> release_{false};
  std::thread thread_;
};

TEST_F(BoardLockTest, FreeLockIsTakenWithoutWaiting) {
  int waited = 0;
  {
    const BoardLock lock(1s, [&] { ++waited; });
  }
  {
    const BoardLock again(1s, [&] { ++waited; });
  }
  EXPECT_EQ(waited, 0) << "a released lock is free again";
}

TEST_F(BoardLockTest, WaitThatEndsSaysHowLongItWaited) {
  Holder other;
  ASSERT_TRUE(other.Held());
  int waited = 0;
  const auto start = Clock::now();
  try {
    const BoardLock lock(300ms, [&] { ++waited; });
    FAIL() << "taken while another held it";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), BoardBusyMessage(300ms).c_str());
  }
  EXPECT_EQ(waited, 1) << "the waiting note comes once";
  EXPECT_GE(Clock::now() - start, 300ms);
  EXPECT_EQ(BoardBusyMessage(kBoardLockWait),
            "Erro: outra operação com a placa não terminou em 60 segundos. Nada foi feito.");
}

TEST_F(BoardLockTest, WaiterTakesTheLockOnceTheOtherReleasesIt) {
  std::optional<Holder> other;
  other.emplace();
  ASSERT_TRUE(other->Held());
  std::atomic<bool> waiting{false};
  std::thread releaser([&] {
    const auto until = Clock::now() + 30s;
    while (!waiting && Clock::now() < until) std::this_thread::sleep_for(5ms);
    other->Release();
  });
  EXPECT_NO_THROW({ const BoardLock lock(60s, [&] { waiting = true; }); });
  releaser.join();
  EXPECT_TRUE(waiting);
}

TEST_F(BoardLockTest, InterruptionEndsTheWait) {
  Holder other;
  ASSERT_TRUE(other.Held());
  Interruption interruption;
  const auto start = Clock::now();
  try {
    const BoardLock lock(
        60s, [&] { interruption.Request(); }, &interruption);
    FAIL() << "taken while another held it";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), kInterruptedMessage);
  }
  EXPECT_LT(Clock::now() - start, 30s);
}

}  // namespace
}  // namespace ventrel
