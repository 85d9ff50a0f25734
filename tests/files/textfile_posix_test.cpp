#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "files/file_error.h"
#include "files/textfile.h"
#include "tests/files/text_file_fixture.h"
#include "tests/fixtures/examples.h"

namespace ventrel::files_test {
namespace {

using namespace std::string_literals;

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Collects the differences between what a check got and wanted.
class Problems {
 public:
  void Expect(const std::string& what, const std::string& got, const std::string& wanted) {
    if (got != wanted) text_ += what + ": got [" + got + "] wanted [" + wanted + "]\n";
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

std::string SavedText(const std::function<Saved()>& save) {
  try {
    switch (save()) {
      case Saved::kReplaced:
        return "replaced";
      case Saved::kIntoStream:
        return "into stream";
      case Saved::kWrittenOver:
        return "written over";
    }
  } catch (const Error& e) {
    return e.what();
  }
  return "?";
}

std::string Denied(const fs::path& path) {
  return "Unable to create file \"" + path.string() + "\": " + std::strerror(EACCES);
}

ino_t InodeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(TextFileTest, NewFileGetsTheOrdinaryCreatedMode) {
  const fs::path file = dir_ / "new.rpcfg";
  WriteTextFile("abc", file);
  EXPECT_EQ(ModeOf(file), 0666 & ~CurrentUmask());
}

TEST_F(TextFileTest, ReplacedFileKeepsItsMode) {
  const fs::path file = dir_ / "old.rpcfg";
  PutFile(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  WriteTextFile("new", file);
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(ReadTextFile(file), "new");
}

TEST_F(TextFileTest, ErrorsTellWhatWentWrong) {
  try {
    ReadTextFile(dir_ / "missing.rpcfg");
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::kNotFound);
    EXPECT_EQ(error.reason(), std::strerror(ENOENT));
  }
  try {
    WriteTextFile("abc", dir_);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::kIsFolder);
    EXPECT_EQ(error.action(), FileError::Action::kCreate);
  }
}

// A device that never ends, like /dev/zero, is read only up to the bound.
TEST_F(TextFileTest, EndlessDeviceIsRefusedAtTheBound) {
  try {
    ReadTextFile("/dev/zero");
    ADD_FAILURE() << "/dev/zero was read";
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::kTooLarge);
  }
}

TEST_F(TextFileTest, SymbolicLinkIsFollowedAndStays) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "target.rpcfg";
  PutFile(target, "old");
  const fs::path link = dir_ / "link.rpcfg";
  fs::create_symlink("real/target.rpcfg", link);  // relative to the link's folder
  const fs::path chained = dir_ / "chained.rpcfg";
  fs::create_symlink(link, chained);

  WriteTextFile("new", link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "real/target.rpcfg");
  EXPECT_EQ(GetFile(target), "new");
  EXPECT_EQ(ReadTextFile(link), "new");

  WriteTextFile("newer", chained);
  EXPECT_TRUE(fs::is_symlink(chained));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(GetFile(target), "newer");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"chained.rpcfg", "link.rpcfg", "real"}));
  std::vector<std::string> inReal;
  for (const auto& entry : fs::directory_iterator(dir_ / "real"))
    inReal.push_back(NameOf(entry.path().filename()));
  EXPECT_EQ(inReal, std::vector<std::string>{"target.rpcfg"}) << "no temporary file left";
}

TEST_F(TextFileTest, DanglingLinkCreatesItsTarget) {
  const fs::path link = dir_ / "link.rpcfg";
  fs::create_symlink("target.rpcfg", link);
  WriteTextFile("abc", link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(GetFile(dir_ / "target.rpcfg"), "abc");
}

TEST_F(TextFileTest, LinkLoopIsAnError) {
  const fs::path a = dir_ / "a.rpcfg";
  fs::create_symlink("b.rpcfg", a);
  fs::create_symlink("a.rpcfg", dir_ / "b.rpcfg");
  ExpectFileError(ErrorOf([&] { WriteTextFile("abc", a); }), "Unable to create file", a);
  EXPECT_TRUE(fs::is_symlink(a));
}

// Opens the FIFO's reading end in a thread, with its own bound, and collects what arrives.
std::string ReadFifo(const fs::path& fifo, const std::function<void()>& write) {
  std::promise<std::string> got;
  std::future<std::string> result = got.get_future();
  std::thread reader([&fifo, &got] {
    // Non-blocking open, so the thread never hangs when no writer comes.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool seenData = false;
    while (fd >= 0 && std::chrono::steady_clock::now() < deadline) {
      char buffer[256];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
        seenData = true;
      } else if (n == 0 && seenData) {
        break;  // the writer closed
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    if (fd >= 0) ::close(fd);
    got.set_value(bytes);
  });
  // The reader is open before the write, which would otherwise wait for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  write();
  const bool ready = result.wait_for(std::chrono::seconds(15)) == std::future_status::ready;
  reader.join();
  EXPECT_TRUE(ready) << "the reader never finished";
  return ready ? result.get() : std::string();
}

TEST_F(TextFileTest, FifoIsWrittenToNotReplaced) {
  const fs::path fifo = dir_ / "pipe.rpcfg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string got = ReadFifo(fifo, [&] { WriteTextFile(examples::kDefaultFile, fifo); });
  EXPECT_EQ(got, examples::kDefaultFile);
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(Entries(), std::vector<std::string>{"pipe.rpcfg"});
}

TEST_F(TextFileTest, LinkToAFifoWritesIntoTheFifo) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path link = dir_ / "link.rpcfg";
  fs::create_symlink("pipe", link);
  EXPECT_EQ(ReadFifo(fifo, [&] { WriteTextFile("abc", link); }), "abc");
  EXPECT_TRUE(fs::is_symlink(link));
}

// An open descriptor named by its number is written through: where it stands, appending when it
// appends, never swapped for a new file (which would leave the stream writing to a lost file).
TEST_F(TextFileTest, DescriptorNamesAreWrittenThroughTheirStream) {
  struct Case {
    const char* name;
    int flags;  // how the descriptor is open; the file holds "header\n" and the offset is past it
    std::string (*path)(int fd, const fs::path& dir);
  };
  const std::vector<Case> cases = {
      {"/dev/fd/N appending", O_WRONLY | O_APPEND,
       [](int fd, const fs::path&) { return "/dev/fd/" + std::to_string(fd); }},
      {"/proc/self/fd/N", O_WRONLY | O_APPEND,
       [](int fd, const fs::path&) { return "/proc/self/fd/" + std::to_string(fd); }},
      {"/proc/<pid>/fd/N, read and write", O_RDWR,
       [](int fd, const fs::path&) {
         return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
       }},
      // Not appending: the bytes go at the descriptor's offset, not at the start of the file.
      {"/dev/fd/N at its offset", O_WRONLY,
       [](int fd, const fs::path&) { return "/dev/fd/" + std::to_string(fd); }},
      {"a link to /dev/fd/N", O_WRONLY | O_APPEND,
       [](int fd, const fs::path& dir) {
         const fs::path link = dir / "link.rpcfg";
         fs::create_symlink("/dev/fd/" + std::to_string(fd), link);
         return link.string();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / "log.txt";
    PutFile(file, "header\n");
    const ino_t inode = InodeOf(file);
    const int fd = ::open(file.c_str(), c.flags);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, 0, SEEK_END), 7);
    const std::string name = c.path(fd, dir_);
    EXPECT_EQ(SavedText([&] { return WriteTextFile(examples::kDefaultFile, name); }),
              "into stream");
    // Still open, and still where the bytes ended.
    EXPECT_EQ(::write(fd, "!", 1), 1);
    ::close(fd);
    EXPECT_EQ(GetFile(file), "header\n"s + examples::kDefaultFile + "!");
    EXPECT_EQ(InodeOf(file), inode) << "the file was swapped";
    fs::remove(dir_ / "link.rpcfg");
    fs::remove(file);
    EXPECT_TRUE(Entries().empty()) << "a temporary file was left";
  }
}

// Another process's descriptor cannot be written through: its file is opened and appended to,
// not swapped under that process.
TEST_F(TextFileTest, AnotherProcesssDescriptorIsAppendedTo) {
  const fs::path file = dir_ / "theirs.log";
  PutFile(file, "header\n");
  const ino_t inode = InodeOf(file);
  const int fd = ::open(file.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  int hold[2];
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Holds the descriptor until the test closes the pipe, or ends.
    ::close(hold[1]);
    char byte;
    while (::read(hold[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
  }
  ::close(hold[0]);
  ::close(fd);
  const std::string name = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(fd);
  const std::string saved = SavedText([&] { return WriteTextFile(examples::kDefaultFile, name); });
  ::close(hold[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(saved, "into stream");
  EXPECT_EQ(GetFile(file), "header\n"s + examples::kDefaultFile);
  EXPECT_EQ(InodeOf(file), inode) << "the file was swapped";
  EXPECT_EQ(Entries(), std::vector<std::string>{"theirs.log"});
}

TEST_F(TextFileTest, DescriptorThatCannotBeWrittenIsAnError) {
  const fs::path file = dir_ / "input.rpcfg";
  PutFile(file, "old");
  const int reading = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(reading, 0);
  const int closed = ::dup(reading);
  ASSERT_GE(closed, 0);
  ::close(closed);
  for (const int fd : {reading, closed}) {
    const std::string name = "/dev/fd/" + std::to_string(fd);
    SCOPED_TRACE(name);
    try {
      WriteTextFile("new", name);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.what(), "Unable to create file \"" + name + "\": " + std::strerror(EBADF));
    }
  }
  ::close(reading);
  EXPECT_EQ(GetFile(file), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"input.rpcfg"});
}

// An unnamed pipe has no file behind its descriptor: the bytes go into the pipe.
TEST_F(TextFileTest, PipeDescriptorTakesTheBytes) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  EXPECT_EQ(SavedText([&] {
              return WriteTextFile(examples::kDefaultFile, "/dev/fd/" + std::to_string(pipeFds[1]));
            }),
            "into stream");
  ::close(pipeFds[1]);
  std::string got;
  char buffer[64];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) got.append(buffer, n);
  ::close(pipeFds[0]);
  EXPECT_EQ(got, examples::kDefaultFile);
}

// Puts a descriptor in place of standard output or error for its lifetime.
class StreamInPlace {
 public:
  StreamInPlace(int stream, int fd) : stream_(stream), saved_(::dup(stream)) {
    std::fflush(nullptr);
    ::dup2(fd, stream);
  }
  StreamInPlace(const StreamInPlace&) = delete;
  StreamInPlace& operator=(const StreamInPlace&) = delete;
  ~StreamInPlace() {
    ::dup2(saved_, stream_);
    ::close(saved_);
  }

 private:
  int stream_;
  int saved_;
};

// `{ echo header; ventrel-cli make -o /dev/stdout; } >> log.txt`: the file our output appends to,
// by any of its names, gets the bytes appended and stays the same file.
TEST_F(TextFileTest, FileOpenAsStandardOutputOrErrorIsAppendedToNotSwapped) {
  struct Case {
    int stream;
    std::string name;  // "" for the file's own name
  };
  const fs::path file = dir_ / "log.txt";
  const fs::path link = dir_ / "link.txt";
  fs::create_symlink("log.txt", link);
  for (const Case& c : {Case{STDOUT_FILENO, "/dev/stdout"}, Case{STDOUT_FILENO, ""},
                        Case{STDOUT_FILENO, link.string()}, Case{STDERR_FILENO, "/dev/stderr"},
                        Case{STDERR_FILENO, ""}, Case{STDERR_FILENO, "/dev/fd/2"}}) {
    const std::string name = c.name.empty() ? file.string() : c.name;
    SCOPED_TRACE(std::to_string(c.stream) + " " + name);
    PutFile(file, "header\n");
    const ino_t inode = InodeOf(file);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    std::string saved;
    bool standardOutput = false;
    {
      // Nothing may be said on the stream meanwhile: results are checked once it is back.
      const StreamInPlace swapped(c.stream, fd);
      standardOutput = NamesStandardOutput(name);
      saved = SavedText([&] { return WriteTextFile(examples::kDefaultFile, name); });
    }
    ::close(fd);
    EXPECT_EQ(saved, "into stream");
    EXPECT_EQ(standardOutput, c.stream == STDOUT_FILENO);
    EXPECT_EQ(GetFile(file), "header\n"s + examples::kDefaultFile);
    EXPECT_EQ(InodeOf(file), inode) << "the file was swapped";
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.txt", "log.txt"}));
}

TEST_F(TextFileTest, OtherNamesAreNotStandardOutput) {
  PutFile(dir_ / "a.rpcfg", "x");
  for (const fs::path& name :
       {dir_ / "a.rpcfg", dir_ / "missing.rpcfg", dir_, fs::path("/dev/stderr"), fs::path("-")}) {
    EXPECT_FALSE(NamesStandardOutput(name)) << name;
  }
}

// A character device made like /dev/null (major 1, minor 3): it takes the bytes and stays a
// device. Making one needs root, as in CI.
TEST_F(TextFileTest, DeviceNodeIsWrittenToNotReplaced) {
  const fs::path node = dir_ / "null.rpcfg";
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a device node here (not root, or a nodev mount): "
                 << std::strerror(errno);
  }
  WriteTextFile("abc", node);
  struct stat info {};
  ASSERT_EQ(::lstat(node.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(info.st_rdev, makedev(1, 3));
  EXPECT_EQ(Entries(), std::vector<std::string>{"null.rpcfg"});
  EXPECT_EQ(ReadTextFile(node), "") << "a null device reads empty";
}

// Changing a file's owner needs root, as in CI; elsewhere the test says it cannot run.
TEST_F(TextFileTest, ReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a file to another user";
  constexpr uid_t kOtherUser = 65534;
  constexpr gid_t kOtherGroup = 65533;
  const fs::path file = dir_ / "theirs.rpcfg";
  PutFile(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(::chmod(file.c_str(), 02640), 0);
  WriteTextFile("new", file);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kOtherUser);
  EXPECT_EQ(info.st_gid, kOtherGroup);
  EXPECT_EQ(info.st_mode & 07777, 02640u) << "the set-group bit survives the change of owner";
  EXPECT_EQ(GetFile(file), "new");
}

TEST_F(TextFileTest, FileOpenForWritingElsewhereCanStillBeRead) {
  const fs::path file = dir_ / "busy.rpcfg";
  PutFile(file, "abc");
  const int writer = ::open(file.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(ReadTextFile(file), "abc");
  ::close(writer);
}

TEST_F(TextFileTest, FolderIsNotAFileToRead) {
  ExpectFileError(ErrorOf([&] { ReadTextFile(dir_); }), "Unable to open file", dir_);
}

// Runs `checks` where permissions bite: as is for a user, in a child that gives root up for
// root (which passes every permission check). `dir` is handed to that user first. Returns what
// the checks found wrong, empty when nothing.
std::string RunUnprivileged(const fs::path& dir, const std::function<std::string()>& checks) {
  if (::geteuid() != 0) return checks();
  constexpr uid_t kNobody = 65534;
  if (::chown(dir.c_str(), kNobody, kNobody) != 0) return "could not hand the folder over\n";
  int report[2];
  if (::pipe(report) != 0) return "no pipe\n";
  const pid_t child = ::fork();
  if (child < 0) return "no child\n";
  if (child == 0) {
    ::close(report[0]);
    std::string problems = "could not give up root\n";
    if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) problems = checks();
    if (!problems.empty()) {
      [[maybe_unused]] auto written = ::write(report[1], problems.data(), problems.size());
    }
    ::_exit(problems.empty() ? 0 : 1);
  }
  ::close(report[1]);
  std::string problems;
  char buffer[512];
  ssize_t got;
  while ((got = ::read(report[0], buffer, sizeof buffer)) > 0) problems.append(buffer, got);
  ::close(report[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return problems + "the child was lost\n";
  if (!WIFEXITED(status)) problems += "the child did not end by itself\n";
  return problems;
}

std::string PermissionProblems(const fs::path& dir) {
  Problems problems;
  const fs::path locked = dir / "locked.rpcfg";
  PutFile(locked, "old");
  ::chmod(locked.c_str(), 0444);
  problems.Expect("read-only file", ErrorOf([&] { WriteTextFile("new", locked); }), Denied(locked));
  problems.Expect("read-only file kept", GetFile(locked), "old");

  const fs::path unreadable = dir / "secret.rpcfg";
  PutFile(unreadable, "x");
  ::chmod(unreadable.c_str(), 0);
  problems.Expect("unreadable file", ErrorOf([&] { ReadTextFile(unreadable); }),
                  "Unable to open file \"" + unreadable.string() + "\": " + std::strerror(EACCES));

  // A folder that takes no new file: nothing to write over for a new name or a read-only file.
  const fs::path folder = dir / "readonly";
  fs::create_directory(folder);
  const fs::path kept = folder / "kept.rpcfg";
  PutFile(kept, "old");
  ::chmod(kept.c_str(), 0444);
  ::chmod(folder.c_str(), 0555);
  problems.Expect("new file", ErrorOf([&] { WriteTextFile("new", folder / "new.rpcfg"); }),
                  Denied(folder / "new.rpcfg"));
  problems.Expect("read-only file in it", ErrorOf([&] { WriteTextFile("new", kept); }),
                  Denied(kept));
  problems.Expect("read-only file in it kept", GetFile(kept), "old");
  problems.Expect(
      "nothing created",
      std::to_string(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), "1");
  ::chmod(folder.c_str(), 0755);
  return problems.Text();
}

TEST_F(TextFileTest, PermissionsAreHonoured) {
  EXPECT_EQ(RunUnprivileged(dir_, [this] { return PermissionProblems(dir_); }), "");
}

// A file that may be written in a folder that takes no new file is written over where it
// stands: the same file, its mode, cut to the new length, nothing left beside it.
std::string WriteOverProblems(const fs::path& dir) {
  Problems problems;
  const fs::path folder = dir / "readonly";
  fs::create_directory(folder);
  const fs::path file = folder / "a.rpcfg";
  PutFile(file, "an old text longer than the new one");
  ::chmod(file.c_str(), 0640);
  const fs::path link = dir / "link.rpcfg";
  fs::create_symlink(file, link);
  ::chmod(folder.c_str(), 0555);
  const ino_t inode = InodeOf(file);

  for (const fs::path& name : {file, link}) {
    const std::string text = examples::kDefaultFile;
    problems.Expect(name.string(), SavedText([&] { return WriteTextFile(text, name); }),
                    "written over");
    problems.Expect("bytes", GetFile(file), text);
    problems.Expect("same file", std::to_string(InodeOf(file)), std::to_string(inode));
    problems.Expect("mode", std::to_string(ModeOf(file)), std::to_string(0640));
  }
  problems.Expect("link stays", fs::is_symlink(link) ? "link" : "gone", "link");
  problems.Expect(
      "nothing beside it",
      std::to_string(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), "1");
  ::chmod(folder.c_str(), 0755);
  // Where the folder takes new files, the file is replaced as ever.
  problems.Expect("writable folder", SavedText([&] { return WriteTextFile("new", file); }),
                  "replaced");
  return problems.Text();
}

TEST_F(TextFileTest, FileInAFolderThatTakesNoNewFileIsWrittenOver) {
  EXPECT_EQ(RunUnprivileged(dir_, [this] { return WriteOverProblems(dir_); }), "");
}

// In a sticky folder such as /tmp another user's file cannot be swapped even when it may be
// written; it is written over. Handing a file to another user needs root, as in CI.
TEST_F(TextFileTest, AnotherUsersWritableFileInAStickyFolderIsWrittenOver) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a file to another user";
  const fs::path sticky = dir_ / "sticky";
  fs::create_directory(sticky);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  const fs::path file = sticky / "shared.rpcfg";
  PutFile(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  const ino_t inode = InodeOf(file);
  EXPECT_EQ(RunUnprivileged(dir_,
                            [&] {
                              Problems problems;
                              problems.Expect("save",
                                              SavedText([&] { return WriteTextFile("new", file); }),
                                              "written over");
                              return problems.Text();
                            }),
            "");
  EXPECT_EQ(GetFile(file), "new");
  EXPECT_EQ(InodeOf(file), inode);
  std::vector<std::string> inSticky;
  for (const auto& entry : fs::directory_iterator(sticky))
    inSticky.push_back(NameOf(entry.path().filename()));
  EXPECT_EQ(inSticky, std::vector<std::string>{"shared.rpcfg"}) << "no temporary file left";
}

// A full disk, played by a file-size limit in a child process: the write must be reported and
// the old file must survive.
TEST_F(TextFileTest, ShortWriteIsAnErrorAndKeepsTheOldFile) {
  const fs::path file = dir_ / "old.rpcfg";
  const std::string old = examples::kDefaultFile;
  PutFile(file, old);

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10, 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = ErrorOf([&] { WriteTextFile(std::string(4096, 'n'), file); });
    const ssize_t ignored = ::write(pipeFds[1], message.data(), message.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[512];
  ssize_t got;
  while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) message.append(buffer, got);
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_EQ(message, "Unable to create file \"" + file.string() + "\": " + std::strerror(EFBIG));
  EXPECT_EQ(GetFile(file), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.rpcfg"});
}

}  // namespace
}  // namespace ventrel::files_test
