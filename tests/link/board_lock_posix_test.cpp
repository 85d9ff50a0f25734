// The lock file in a folder every user shares: what another user may have put in its place is
// refused with a reason, never followed or silently skipped, and the file one user made serves
// every other. Other users are played by children of the test that take their numbers (root
// only).
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "codec/error.h"
#include "link/board_lock.h"
#include "link/board_lock_system.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Numbers no account on the machine needs to have.
constexpr uid_t kUserA = 64991;
constexpr uid_t kUserB = 64992;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a child that became `uid` said: "ok" once it held the lock, else the error's text. The
// child ends by itself once it has done `whileHeld` (at most 30 seconds).
struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child StartAs(uid_t uid, mode_t umaskValue, const std::string& name,
              const std::function<void()>& whileHeld = {}) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::umask(umaskValue);
    std::string said;
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) {
      said = "could not become the user";
    } else {
      try {
        const BoardLock lock(board_lock::OpenLock(name, {}), 300ms, {}, nullptr);
        said = "ok";
        [[maybe_unused]] auto w = ::write(fds[1], said.data(), said.size());
        ::close(fds[1]);
        if (whileHeld) whileHeld();
        ::_exit(0);
      } catch (const Error& error) {
        said = error.what();
      }
    }
    [[maybe_unused]] auto w = ::write(fds[1], said.data(), said.size());
    ::_exit(1);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// Reads all the child says and waits for its end (bounded: the child bounds itself).
std::string Finish(Child child) {
  std::string said;
  char buffer[512];
  ssize_t got;
  while ((got = ::read(child.out, buffer, sizeof buffer)) > 0) said.append(buffer, got);
  ::close(child.out);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  return said;
}

std::string RunAs(uid_t uid, mode_t umaskValue, const std::string& name) {
  return Finish(StartAs(uid, umaskValue, name));
}

class SharedFolderLock : public ::testing::Test {
 protected:
  void SetUp() override {
    // As /run/lock is: root's, sticky, writable by all; in /tmp, which every user can reach.
    folder_ = fs::path("/tmp") /
              ("ventrel-shared-lock-" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(folder_);
    ::chmod(folder_.c_str(), 01777);
    path_ = (folder_ / "ventrel-placa.lock").string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  void NeedRoot() {
    if (::geteuid() != 0)
      GTEST_SKIP() << "other users are played by taking their numbers: root only";
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(SharedFolderLock, WhatAnotherUserPutInItsPlaceIsRefusedAndLeftAlone) {
  const fs::path victim = folder_ / "something-that-matters";
  std::ofstream(victim) << "precious";
  ::chmod(victim.c_str(), 0600);
  struct Case {
    const char* what;
    std::function<void(const std::string&)> plant;
  };
  const Case cases[] = {
      {"a symbolic link to a file",
       [&](const std::string& path) { fs::create_symlink(victim, path); }},
      {"a symbolic link to nothing yet",
       [&](const std::string& path) { fs::create_symlink(folder_ / "made-through-link", path); }},
      {"a hard link to a file",
       [&](const std::string& path) { fs::create_hard_link(victim, path); }},
      {"a FIFO nobody writes to", [](const std::string& path) { ::mkfifo(path.c_str(), 0666); }},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    c.plant(path_);
    // An open stuck on a FIFO is let go by a writer after a while, so the test cannot hang.
    std::atomic<bool> done{false};
    std::thread unblocker([&] {
      const auto until = Clock::now() + 5s;
      while (!done && Clock::now() < until) std::this_thread::sleep_for(10ms);
      if (done) return;
      const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    });
    const auto start = Clock::now();
    try {
      const BoardLock lock(board_lock::OpenLock(path_, {}), 1s, {}, nullptr);
      ADD_FAILURE() << "held a lock through what was planted";
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()),
                "Erro: não foi possível usar a trava da placa " + path_ +
                    ": não é um arquivo comum com um só nome (é um link, uma pasta ou um arquivo "
                    "especial). Nada foi feito.");
    }
    const auto took = Clock::now() - start;
    done = true;
    unblocker.join();
    EXPECT_LT(took, 5s) << "blocked on what was planted";
    EXPECT_EQ(Slurp(victim), "precious");
    EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(folder_ / "made-through-link"));
  }
}

// The first user's umask does not keep the others out; each user takes the lock the other made,
// and one holding it makes the other wait.
TEST_F(SharedFolderLock, TheFileOneUserMadeServesEveryOther) {
  NeedRoot();
  EXPECT_EQ(RunAs(kUserA, 077, path_), "ok");
  struct stat st {};
  ASSERT_EQ(::lstat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kUserA);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(RunAs(kUserB, 077, path_), "ok");
  EXPECT_EQ(RunAs(0, 077, path_), "ok");

  const fs::path release = folder_ / "release";
  const Child holder = StartAs(kUserA, 022, path_, [&] {
    const auto until = Clock::now() + 30s;
    while (!fs::exists(release) && Clock::now() < until) std::this_thread::sleep_for(10ms);
  });
  char first[2] = {};
  ASSERT_EQ(::read(holder.out, first, 2), 2) << "user A did not take the lock";
  EXPECT_EQ(RunAs(kUserB, 022, path_), BoardBusyMessage(300ms));
  try {
    const BoardLock lock(board_lock::OpenLock(path_, {}), 300ms, {}, nullptr);
    ADD_FAILURE() << "root took the lock user A held";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), BoardBusyMessage(300ms).c_str());
  }
  std::ofstream(release) << "";
  Finish(holder);
  EXPECT_EQ(RunAs(kUserB, 022, path_), "ok");
}

// A file the others cannot open stops the operation with a reason that names its owner.
TEST_F(SharedFolderLock, AFileOthersCannotOpenIsNamedNotSkipped) {
  NeedRoot();
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  ::fchown(fd, kUserA, kUserA);
  ::close(fd);
  EXPECT_EQ(RunAs(kUserB, 022, path_),
            "Erro: não foi possível usar a trava da placa " + path_ + ": " + std::strerror(EACCES) +
                ". Nada foi feito. O arquivo é do usuário de número " + std::to_string(kUserA) +
                "; ele ou o administrador pode apagá-lo.");
}

// A file removed and made again between a program's open and its lock: what it holds then is
// the file the others find.
TEST_F(SharedFolderLock, ALockOnAFileNoLongerThereIsNotHeld) {
  const auto stale = board_lock::OpenLock(path_, {});
  fs::remove(path_);
  const auto current = board_lock::OpenLock(path_, {});
  ASSERT_TRUE(current->TryTake());
  EXPECT_FALSE(stale->TryTake()) << "two programs held the lock at once";
}

// Every program finds the same file, whatever its environment says.
TEST(MachineBoardLock, IsOneFixedFileWhateverTheEnvironment) {
  const std::string usual = board_lock::MachineLockName();
  EXPECT_EQ(usual, "/run/lock/ventrel-placa.lock") << "this machine has the usual /run/lock";
  const char* variables[] = {"XDG_RUNTIME_DIR", "TMPDIR", "HOME", "USER", "LOGNAME"};
  for (const char* variable : variables) {
    SCOPED_TRACE(variable);
    const char* before = std::getenv(variable);
    const std::string saved = before != nullptr ? before : "";
    ::setenv(variable, "/tmp/outro lugar", 1);
    EXPECT_EQ(board_lock::MachineLockName(), usual);
    ::unsetenv(variable);
    EXPECT_EQ(board_lock::MachineLockName(), usual);
    if (before != nullptr) ::setenv(variable, saved.c_str(), 1);
  }
}

}  // namespace
}  // namespace ventrel
