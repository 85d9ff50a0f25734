// make: the file the window's Save writes, and where a save lands (links, FIFOs, devices,
// open streams, folders that take no new file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "codec/frames.h"
#include "codec/morse.h"
#include "codec/settings.h"
#include "codec/settingsfile.h"
#include "tests/cli/cli_test.h"
#include "tests/fixtures/examples.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace ventrel::cli_test {
namespace {

using CliMake = CliTest;

// Runs the program's make command and checks three things together: the exit code, the text on
// both streams and the bytes that end up at the named place. Cases start from files placed in
// work_, the folder in which relative names given to Cli are found. The expected bytes come from
// SavedByWindow or from a fixed text, and show reads some files back as a second check. The part
// for systems other than Windows looks at what the name refers to, since links, FIFOs, devices and
// open streams must survive a save, and at folder permissions and file ownership.
struct MakeCase {
  const char* name;
  Arguments options;
  RepeaterSettings settings;
  std::string knownFile;  // the bytes a known window wrote, where there is one
};

// Each case saves over the same made.rpcfg, so the second and third also replace an earlier save.
// The file is compared as bytes first, then read back through show.
TEST_F(CliMake, MakeWritesWhatTheWindowsSaveWrites) {
  const std::vector<MakeCase> cases = {
      {"defaults", {}, RepeaterSettings{}, "MCAgICAgIDEwNTIxMTgwMDA4MDA="},
      {"beacon and callsign",
       {"--beacon", "on", "--callsign", "AB1CDE"},
       Settings(true, "AB1CDE", 10, 5, 2, 1, 180, false, 800),
       "MUFCMUNERTEwNTIxMTgwMDA4MDA="},
      {"everything",
       {"--callsign", "ab1", "--speed", "Rápida", "--tone", "0", "--beep", "Bip 9", "--tot", "0",
        "--rotating", "on", "--tail", "1500", "--interval", "7"},
       Settings(false, "ab1", 7, 0, 1, 9, 0, true, 1500),
       ""},
  };
  for (const MakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arguments make{"make", "-o", "made.rpcfg"};
    make.insert(make.end(), c.options.begin(), c.options.end());
    const testing::ProgramRun run = Cli(make);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectSavedMessage(run.out, work_ / "made.rpcfg");
    EXPECT_EQ(ReadBytes(work_ / "made.rpcfg"), SavedByWindow(c.settings));
    // The last case has no known bytes, so for it the comparison with SavedByWindow stands alone.
    if (!c.knownFile.empty()) {
      EXPECT_EQ(ReadBytes(work_ / "made.rpcfg"), c.knownFile);
    }

    const testing::ProgramRun json = Cli({"show", "made.rpcfg", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // show gives the callsign in upper case, so the "ab1" of the last case is expected back as
    // "AB1". The change is made on a copy because the case itself is const.
    RepeaterSettings shown = c.settings;
    shown.indicativo = UpperCase(shown.indicativo);
    EXPECT_EQ(FromJson(json.out), shown);
  }
  // This reads the file left by the last round of the loop, so "everything" must stay the last
  // case. Its tone 0 is a list position and shows as 400 Hz, while its interval 7 is a plain
  // number of minutes.
  ExpectDone(Cli({"show", "made.rpcfg"}),
             "Ativado: não\n"
             "Indicativo: AB1\n"
             "Intervalo: 7 minutos\n"
             "Tonalidade CW: 400 Hz\n"
             "Velocidade de Cadência do CW: Rápida\n"
             "Bip: Bip 9\n"
             "Tempo Max de Transmissão: 0 segundos\n"
             "Ativar Bip Rotativo - Trocar Automaticamente: sim\n"
             "Rabicho: 1500 milissegundos\n");
}

// Two saves that must fail with code 3: one into a folder that does not exist, one onto a name
// already held by a folder.
TEST_F(CliMake, MakeThatCannotWriteLeavesNoFile) {
  // No command below names this file. It is a neighbour that must still hold "old" after the
  // failed saves.
  WriteBytes(work_ / "kept.rpcfg", "old");
  fs::create_directories(work_ / "folder.rpcfg");
  for (const char* name : {"no-such-folder/x.rpcfg", "folder.rpcfg"}) {
    SCOPED_TRACE(name);
    const testing::ProgramRun run = Cli({"make", "-o", name, "--beacon", "on"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
  // The file, what went wrong in the program's words, then the system's own reason.
  for (const auto& [name, prefix] :
       {std::pair{"no-such-folder/x.rpcfg",
                  "ventrel-cli: no-such-folder/x.rpcfg: não foi possível gravar: a pasta não "
                  "existe ("},
        std::pair{"folder.rpcfg", "ventrel-cli: folder.rpcfg: não foi possível gravar: "}}) {
    // The text between the prefix and the closing ").\n" belongs to the system and varies, so the
    // two ends are checked and the middle is left open. rfind with position 0 matches at the very
    // start or not at all.
    const testing::ProgramRun run = Cli({"make", "-o", name, "--beacon", "on"});
    EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - 3), ").\n") << run.err;
  }
  // A failed save must neither create the missing folder nor remove the one that stands in its
  // way.
  EXPECT_FALSE(fs::exists(work_ / "no-such-folder"));
  EXPECT_TRUE(fs::is_directory(work_ / "folder.rpcfg"));
  EXPECT_EQ(ReadBytes(work_ / "kept.rpcfg"), "old");
}

TEST_F(CliMake, FileNamesWithQuotesSpacesAndAccents) {
  std::vector<std::string> names = {"clube da serra.rpcfg", "repetidora-\xc3\xa7\xc3\xa3o.rpcfg"};
#ifndef _WIN32
  // Windows does not allow a double quote in a file name, so this name is tried elsewhere.
  names.push_back("o \"clube\".rpcfg");
#endif
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const testing::ProgramRun made = Cli({"make", "--beacon", "on", "-o", name});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    // The names are UTF-8 bytes. Going through u8string tells fs::path so; a plain char string
    // would be read in the system's own code page on Windows, and the accented name would point to
    // another file.
    const fs::path file = work_ / fs::path(std::u8string(name.begin(), name.end()));
    ExpectSavedMessage(made.out, file);
    const testing::ProgramRun json = Cli({"show", "--json", name});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_TRUE(FromJson(json.out).beaconAtivo);
  }
}

#ifndef _WIN32

// Opens the FIFO's reading end without blocking, then collects what arrives, within a bound.
std::string DrainFifo(const fs::path& fifo, const std::function<testing::ProgramRun()>& write,
                      testing::ProgramRun& run) {
  // The reading end has to be open before the program opens the FIFO to write, or that open would
  // wait for a reader. O_NONBLOCK lets this open return at once although no writer is there yet.
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_GE(fd, 0);
  std::promise<std::string> got;
  std::future<std::string> result = got.get_future();
  std::thread reader([fd, &got] {
    std::string bytes;
    // The reader gives up after 15 seconds, sooner than the 20 seconds waited for its result
    // below, so the join ends even when nothing is ever written.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // A read of 0 bytes means that no writer has the FIFO open, which is true both before the
    // program opens it and after it closes it. Once bytes have been seen, 0 can be taken as the
    // end.
    bool seen = false;
    while (fd >= 0 && std::chrono::steady_clock::now() < deadline) {
      char buffer[256];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
        seen = true;
      } else if (n == 0 && seen) {
        break;
      } else {
        // Reached when no writer has come yet, and also when read returns -1 because a writer is
        // connected but has sent nothing so far.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    got.set_value(bytes);
  });
  run = write();
  const bool ready = result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // The thread uses fd and the promise by reference or by number, so it must be finished before
  // the descriptor is closed and the promise goes out of scope.
  reader.join();
  if (fd >= 0) ::close(fd);
  EXPECT_TRUE(ready);
  return ready ? result.get() : std::string();
}

// Each target is checked twice: the bytes must arrive, and the link, FIFO or device must still be
// what it was and not a regular file put in its place.
TEST_F(CliMake, SavesFollowLinksAndWriteIntoFifosAndDevices) {
  const std::string defaults = "MCAgICAgIDEwNTIxMTgwMDA4MDA=";
  WriteBytes(work_ / "target.rpcfg", "old");
  fs::create_symlink("target.rpcfg", work_ / "link.rpcfg");
  const testing::ProgramRun linked = Cli({"make", "--beacon", "off", "-o", "link.rpcfg"});
  EXPECT_EQ(linked.exitCode, 0) << linked.err;
  EXPECT_TRUE(fs::is_symlink(work_ / "link.rpcfg"));
  EXPECT_EQ(ReadBytes(work_ / "target.rpcfg"), defaults);

  ASSERT_EQ(::mkfifo((work_ / "pipe.rpcfg").c_str(), 0600), 0);
  testing::ProgramRun piped;
  EXPECT_EQ(DrainFifo(
                work_ / "pipe.rpcfg",
                [this] {
                  return Cli({"make", "--beacon", "off", "-o", "pipe.rpcfg"});
                },
                piped),
            defaults);
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  struct stat info {};
  // lstat looks at the name itself without following links, so a replaced node would show here.
  ASSERT_EQ(::lstat((work_ / "pipe.rpcfg").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  // A node like /dev/null (character device 1, 3), as `-o /dev/stdout` meets as root.
  const fs::path node = work_ / "null.rpcfg";
  // Creating a device node needs privileges. This part comes last so that the link and FIFO checks
  // have already run when the test is skipped.
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no device node here (needs root, as in CI): " << std::strerror(errno);
  }
  const testing::ProgramRun device = Cli({"make", "--beacon", "off", "-o", "null.rpcfg"});
  EXPECT_EQ(device.exitCode, 0) << device.err;
  ASSERT_EQ(::lstat(node.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Standard error and an inherited descriptor, by their names or a link to one, take the bytes
// where they stand, appended as each stream appends; the saved message names what was given.
TEST_F(CliMake, SavesIntoOpenStreamsWhereTheyStand) {
  const std::string bytes = SavedByWindow(RepeaterSettings{});
  // The log is kept out of work_, which lets the count at the end expect the link as its one
  // entry.
  const fs::path log = stage_ / "log.txt";
  // The link is resolved inside the program that is run, where descriptor 3 is the log, and not in
  // the test's own process.
  fs::create_symlink("/dev/fd/3", work_ / "fd3.rpcfg");
  struct Case {
    const char* name;
    std::string err;  // after "note\n"
    std::string log;  // after "log\n"
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"/dev/stderr", bytes, "", "/dev/stderr"},
      {"/dev/fd/2", bytes, "", "/dev/fd/2"},
      {"/proc/self/fd/2", bytes, "", "/proc/self/fd/2"},
      {"/dev/fd/3", "", bytes, "/dev/fd/3"},
      {"fd3.rpcfg", "", bytes, (work_ / "fd3.rpcfg").string()},
  };
  testing::ProgramStreams streams;
  streams.append = true;
  streams.descriptor3 = log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each target begins with a line of its own. If a save truncated the stream or wrote from
    // offset 0, that line would be lost and the comparison below would fail.
    WriteBytes(capture_ / "stdout", "header\n");
    WriteBytes(capture_ / "stderr", "note\n");
    WriteBytes(log, "log\n");
    const testing::ProgramRun run = Cli({"make", "-o", c.name}, streams);
    ExpectDone(run, "header\n" + std::string(kSaved) + c.shown + "\n", "note\n" + c.err);
    EXPECT_EQ(ReadBytes(log), "log\n" + c.log);
  }
  EXPECT_TRUE(fs::is_symlink(work_ / "fd3.rpcfg"));
  EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator()), 1)
      << "a temporary file was left";
}

// A file the user may write, in a folder that takes no new file, is written over where it
// stands (`echo > file` works there too), with a note that it was not replaced in one step.
TEST_F(CliMake, FileInAFolderThatTakesNoNewFileIsWrittenOverWithANote) {
  const fs::path locked = work_ / "locked";
  fs::create_directory(locked);
  const fs::path file = locked / "a.rpcfg";
  // At 39 characters this is longer than the 28 that replace it, so a write in place that did not
  // cut the file would leave an old tail behind.
  WriteBytes(file, "an old text longer than a settings file");
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const Arguments make = {"make", "--beacon", "on", "-o", "locked/a.rpcfg"};
  testing::ProgramRun run;
  if (::geteuid() == 0) {
    // Root passes every permission check: the command runs as nobody, for whom root's folder
    // takes no new file while the file, handed to nobody, may be written.
    const fs::path setpriv = "/usr/bin/setpriv";
    if (!fs::exists(setpriv)) GTEST_SKIP() << "running as root without setpriv to give it up";
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    // setpriv changes user and group, drops the supplementary groups inherited from root, and then
    // runs the program with the remaining arguments.
    Arguments asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups", cli_.string()};
    asNobody.insert(asNobody.end(), make.begin(), make.end());
    run = testing::RunProgram(setpriv, asNobody, capture_, kLimit);
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
  } else {
    // Without write permission on the folder no entry can be added or renamed in it, while the
    // file's own mode still lets its owner write. The mode is put back afterwards so that the
    // folder can be emptied.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    run = Cli(make);
    ::chmod(locked.c_str(), 0755);
  }
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err,
            "ventrel-cli: nota: locked/a.rpcfg: a pasta não permite substituir o arquivo; ele foi "
            "gravado no "
            "lugar, não de forma atômica.\n");
  ExpectSavedMessage(run.out, file);
  EXPECT_EQ(ReadBytes(file), "MSAgICAgIDEwNTIxMTgwMDA4MDA=");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // Renaming a new file over the old one would change the inode number; the same number shows that
  // the old file was written.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1)
      << "a temporary file was left";
}

TEST_F(CliMake, ReplacedFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root, as in CI";
  const fs::path file = work_ / "theirs.rpcfg";
  WriteBytes(file, "old");
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  // Under the common umask 022 a new file would get 0644, so 0640 shows that the mode was carried
  // over.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const testing::ProgramRun run = Cli({"make", "--beacon", "on", "-o", "theirs.rpcfg"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  // The mask removes the file type bits and leaves the permissions with the set-id and sticky
  // bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(file), "MSAgICAgIDEwNTIxMTgwMDA4MDA=");
}

#endif

}  // namespace
}  // namespace ventrel::cli_test
