// The board lock's waiting, over a scripted system lock, and the system's own lock under a name
// of the test's, so that no other test's board operation meets it. Within one process two locks
// exclude each other as two programs' do: each holds its own lock file or mutex handle.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "codec/error.h"
#include "link/board.h"
#include "link/board_lock.h"
#include "link/board_lock_system.h"

namespace ventrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using board_lock::SystemLock;
using board_lock::Waited;

// Answers from the test's script; once the script is spent, the lock stays busy.
class ScriptedLock final : public SystemLock {
 public:
  // Outlives the lock that fills it. BoardLock owns the ScriptedLock and destroys it, so what
  // happened is kept here, where the test can still read it afterwards.
  struct Record {
    int tries = 0;
    std::vector<std::chrono::milliseconds> pauses;
    bool dropped = false;
  };
  // freeAtFirst answers TryTake, and waits holds one answer for each WaitFor, used from the front.
  // Record is kept by reference, so it must be declared before the BoardLock that uses it.
  ScriptedLock(bool freeAtFirst, std::deque<Waited> waits, Record& record)
      : freeAtFirst_(freeAtFirst), waits_(std::move(waits)), record_(record) {}
  ~ScriptedLock() override { record_.dropped = true; }

  bool TryTake() override {
    ++record_.tries;
    return freeAtFirst_;
  }
  // The pause is recorded before the answer is chosen, so the wait that ends in Taken or
  // Interrupted counts too: NotYet, NotYet, Taken leaves three pauses.
  Waited WaitFor(std::chrono::milliseconds pause, const Interruption*) override {
    record_.pauses.push_back(pause);
    // With the script spent, the pause is really slept. Otherwise a waiter with a real deadline
    // would spin through this call and fill the record with pauses until its time was up.
    if (waits_.empty()) {
      std::this_thread::sleep_for(pause);
      return Waited::NotYet;
    }
    const Waited next = waits_.front();
    waits_.pop_front();
    return next;
  }

 private:
  bool freeAtFirst_;
  std::deque<Waited> waits_;
  Record& record_;
};

// Collects the notes a lock gives. The function from Note() keeps a pointer to this object, so
// Heard must stay in place for as long as the lock may call it.
struct Heard {
  std::vector<std::string> notes;
  BoardLockNote Note() {
    return [this](const std::string& note) { notes.push_back(note); };
  }
};

TEST(BoardLockWaiting, TakesAFreeLockWithoutWaitingOrNote) {
  ScriptedLock::Record record;
  Heard heard;
  {
    // The inner scope ends the BoardLock before the record is read again, so dropped can be
    // checked on both sides of its destruction.
    const BoardLock lock(std::make_unique<ScriptedLock>(true, std::deque<Waited>{}, record), 1s,
                         heard.Note(), nullptr);
    EXPECT_FALSE(record.dropped) << "let go while held";
  }
  EXPECT_TRUE(record.dropped) << "still held after the operation";
  EXPECT_EQ(record.tries, 1);
  EXPECT_TRUE(record.pauses.empty());
  EXPECT_TRUE(heard.notes.empty());
}

TEST(BoardLockWaiting, SaysOnceThatItWaitsAndTakesTheLockWhenFree) {
  ScriptedLock::Record record;
  Heard heard;
  // The scripted answers come without sleeping, so the 60 s are never spent. Two NotYet answers
  // pass before Taken, yet only one note may come.
  const BoardLock lock(
      std::make_unique<ScriptedLock>(
          false, std::deque{Waited::NotYet, Waited::NotYet, Waited::Taken}, record),
      60s, heard.Note(), nullptr);
  EXPECT_EQ(heard.notes, std::vector<std::string>{kBoardWaitingNote});
  EXPECT_EQ(record.pauses.size(), 3u);
  // The check above compares the note with the constant itself, so the wording is pinned here
  // separately.
  EXPECT_EQ(std::string(kBoardWaitingNote), "Aguardando outra operação com a placa terminar...");
}

TEST(BoardLockWaiting, AWaitThatEndsSaysHowLongItWaitedInShortPauses) {
  ScriptedLock::Record record;
  Heard heard;
  const auto start = Clock::now();
  try {
    // The empty script keeps the lock busy until the deadline. 330 ms is no multiple of 50 ms: six
    // such pauses make 300 and seven make 350, so the deadline does not fall on a whole number of
    // the longest pauses.
    const BoardLock lock(std::make_unique<ScriptedLock>(false, std::deque<Waited>{}, record), 330ms,
                         heard.Note(), nullptr);
    FAIL() << "taken while busy";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), BoardBusyMessage(330ms).c_str());
  }
  EXPECT_GE(Clock::now() - start, 330ms);
  // The constructor threw, so no BoardLock destructor runs. The system lock must be let go all the
  // same, or a failed wait would keep it.
  EXPECT_TRUE(record.dropped);
  EXPECT_EQ(heard.notes.size(), 1u) << "the waiting note comes once";
  // Each pause short, so a release is seen soon; how many fit depends on the machine's load.
  ASSERT_FALSE(record.pauses.empty());
  // A pause of zero would turn the wait into a busy loop, and one above 50 ms would delay noticing
  // a release.
  for (const auto pause : record.pauses) {
    EXPECT_GT(pause, 0ms);
    EXPECT_LE(pause, 50ms) << "a release would be seen late";
  }
  EXPECT_EQ(BoardBusyMessage(kBoardLockWait),
            "Erro: outra operação com a placa não terminou em 60 segundos. Nada foi feito.");
}

TEST(BoardLockWaiting, InterruptionEndsTheWaitAtOnce) {
  ScriptedLock::Record record;
  try {
    // The empty note shows that a wait needs no listener. Interrupted is the second answer, so the
    // two pauses counted below mean that nothing was asked after it.
    const BoardLock lock(std::make_unique<ScriptedLock>(
                             false, std::deque{Waited::NotYet, Waited::Interrupted}, record),
                         60s, {}, nullptr);
    FAIL() << "taken while busy";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), kInterruptedMessage);
  }
  EXPECT_EQ(record.pauses.size(), 2u);
  EXPECT_TRUE(record.dropped);
}

TEST(BoardLockWaiting, ALockThatCannotBeUsedStopsTheOperation) {
  // WaitFor would grant the lock. If the error of TryTake were swallowed and the wait begun, the
  // operation would go on and reach FAIL.
  class Broken final : public SystemLock {
   public:
    bool TryTake() override { throw Error("Erro: não foi possível usar a trava da placa X."); }
    Waited WaitFor(std::chrono::milliseconds, const Interruption*) override {
      return Waited::Taken;
    }
  };
  Heard heard;
  try {
    const BoardLock lock(std::make_unique<Broken>(), 1s, heard.Note(), nullptr);
    FAIL() << "an operation went on without the lock";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Erro: não foi possível usar a trava da placa X.");
  }
  EXPECT_TRUE(heard.notes.empty());
}

// The system's lock under a name of this test's own.
class SystemBoardLock : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clock ticks make the name differ from run to run. On Windows the name alone is enough and
    // folder_ stays empty; elsewhere the lock is a file in a folder made for this test.
    const std::string unique = std::to_string(Clock::now().time_since_epoch().count());
#ifdef _WIN32
    name_ = "Ventrel.Placa.teste-" + unique;
#else
    folder_ = std::filesystem::temp_directory_path() / ("ventrel-lock-" + unique);
    std::filesystem::create_directories(folder_);
    name_ = (folder_ / "ventrel-placa.lock").string();
#endif
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  // The lock is built directly in the caller's variable and held until that variable's scope ends.
  // The whole wait happens inside this call, so note and interruption need to live only that long.
  BoardLock Take(std::chrono::milliseconds wait, const BoardLockNote& note = {},
                 const Interruption* interruption = nullptr) {
    return BoardLock(board_lock::OpenLock(name_, note), wait, note, interruption);
  }

  std::string name_;
  std::filesystem::path folder_;
};

// Held on a thread of its own until released, as another program would hold it.
class Holder {
 public:
  explicit Holder(const std::string& name)
      : thread_([this, name] {
          const BoardLock lock(board_lock::OpenLock(name, {}), 30s, {}, nullptr);
          held_ = true;
          while (!release_) std::this_thread::sleep_for(5ms);
        }) {
    // Returns once the lock is held, or after 30 s without it, so tests must check Held() before
    // relying on the holder.
    const auto until = Clock::now() + 30s;
    while (!held_ && Clock::now() < until) std::this_thread::sleep_for(5ms);
  }
  ~Holder() {
    // Must come before the join: the thread leaves its loop only when it sees this flag.
    release_ = true;
    thread_.join();
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool Held() const { return held_; }
  void Release() { release_ = true; }

 private:
  std::atomic<bool> held_{false};
  std::atomic<bool> release_{false};
  // Declared last because members are initialised in this order: the thread starts at once and
  // uses both flags, which must exist by then.
  std::thread thread_;
};

TEST_F(SystemBoardLock, AReleasedLockIsFreeAgain) {
  Heard heard;
  { const BoardLock lock = Take(1s, heard.Note()); }
  { const BoardLock again = Take(1s, heard.Note()); }
  EXPECT_TRUE(heard.notes.empty());
}

TEST_F(SystemBoardLock, AHeldLockMakesTheOtherWaitUntilItsDeadline) {
  // The holder needs its own thread: a Windows mutex belongs to the thread that took it, and that
  // thread could take it again without waiting.
  Holder other(name_);
  ASSERT_TRUE(other.Held());
  Heard heard;
  const auto start = Clock::now();
  try {
    const BoardLock lock = Take(300ms, heard.Note());
    FAIL() << "taken while another held it";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), BoardBusyMessage(300ms).c_str());
  }
  EXPECT_GE(Clock::now() - start, 300ms);
  EXPECT_EQ(heard.notes, std::vector<std::string>{kBoardWaitingNote});
}

TEST_F(SystemBoardLock, TheWaiterTakesTheLockOnceTheOtherReleasesIt) {
  std::optional<Holder> other;
  other.emplace(name_);
  ASSERT_TRUE(other->Held());
  std::atomic<bool> waiting{false};
  // Releases only after the waiter's note has come, so the lock is surely found busy first. The 30
  // s bound lets the join end even if no note comes.
  std::thread releaser([&] {
    const auto until = Clock::now() + 30s;
    while (!waiting && Clock::now() < until) std::this_thread::sleep_for(5ms);
    other->Release();
  });
  EXPECT_NO_THROW(
      { const BoardLock lock = Take(60s, [&](const std::string&) { waiting = true; }); });
  releaser.join();
  EXPECT_TRUE(waiting);
}

TEST_F(SystemBoardLock, InterruptionEndsTheWait) {
  Holder other(name_);
  ASSERT_TRUE(other.Held());
  Interruption interruption;
  const auto start = Clock::now();
  try {
    // The request is made from the note itself, once the lock was found busy, so the test needs
    // neither a second thread nor a guessed delay.
    const BoardLock lock = Take(
        60s, [&](const std::string&) { interruption.Request(); }, &interruption);
    FAIL() << "taken while another held it";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), kInterruptedMessage);
  }
  // Far below the 60 s deadline, yet wide enough for a loaded machine.
  EXPECT_LT(Clock::now() - start, 30s);
}

#ifdef _WIN32
// Where the machine's name cannot be made (here another kind of object holds it), the session's
// lock still keeps this user's programs apart, and the user hears that the others are not.
TEST_F(SystemBoardLock, AMachineNameThatCannotBeMadeFallsBackToTheSessionAndSaysSo) {
  const std::wstring global = L"Global\\" + std::wstring(name_.begin(), name_.end());
  // Events and mutexes share one namespace, so making a mutex under this name fails with
  // ERROR_INVALID_HANDLE. The event must stay open while the lock is tried.
  const HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, global.c_str());
  ASSERT_NE(squatter, nullptr) << GetLastError();
  Heard heard;
  {
    const BoardLock lock = Take(1s, heard.Note());
    ASSERT_EQ(heard.notes.size(), 1u);
    EXPECT_EQ(heard.notes.front(),
              "Aviso: a trava da placa vale só para esta sessão do Windows (Global\\" + name_ +
                  " recusada, erro " + std::to_string(ERROR_INVALID_HANDLE) +
                  "); outro usuário ou uma tarefa agendada não esperará por esta operação.");
    const std::wstring local = L"Local\\" + std::wstring(name_.begin(), name_.end());
    // OpenMutexW only finds a mutex that exists and creates none, so a handle proves that the lock
    // made the session's one.
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, local.c_str());
    EXPECT_NE(mutex, nullptr) << "no session mutex";
    if (mutex != nullptr) CloseHandle(mutex);
    std::string other;
    // Tried from another thread, since the owner of a mutex would be let in again. It passes no
    // note, so heard keeps its single warning.
    std::thread([&] {
      try {
        const BoardLock again(board_lock::OpenLock(name_, {}), 300ms, {}, nullptr);
        other = "taken";
      } catch (const Error& error) {
        other = error.what();
      }
    }).join();
    EXPECT_EQ(other, BoardBusyMessage(300ms)) << "the session's lock let another in";
  }
  CloseHandle(squatter);
}
#endif

}  // namespace
}  // namespace ventrel
