/*
 * Covers how reading and writing text files meet Windows' own rules: share modes, symbolic links,
 * devices, standard handles and the read-only attribute. Several tests first open the file with
 * CreateFileW to play another holder, run the call under test, and close the handle before looking
 * at the contents. Process-wide state, such as the working directory and the standard handles, is
 * changed only around the call and restored before the checks.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_error.h"
#include "files/textfile.h"
#include "tests/files/text_file_fixture.h"
#include "tests/fixtures/examples.h"

namespace ventrel::files_test {
namespace {

TEST_F(TextFileTest, FileHeldForWritingCannotBeRead) {
  const fs::path file = dir_ / "busy.rpcfg";
  PutFile(file, "abc");
  // This handle shares both reading and writing, so the refusal comes from the reader's side: its
  // open does not accept a writer already present.
  const HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  ExpectFileError(ErrorOf([&] { ReadTextFile(file); }), "Unable to open file", file);
  CloseHandle(writer);
  // The same read works once the writer is gone, so the handle alone was the cause.
  EXPECT_EQ(ReadTextFile(file), "abc");
}

TEST_F(TextFileTest, FailedReplaceKeepsTheOldFile) {
  const fs::path file = dir_ / "held.rpcfg";
  PutFile(file, "old");
  // Held open without delete sharing, the file cannot be replaced.
  const HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  ExpectFileError(ErrorOf([&] { WriteTextFile("new", file); }), "Unable to create file", file);
  CloseHandle(holder);
  EXPECT_EQ(GetFile(file), "old");
  // A replacement that failed leaves no half-finished file beside the old one.
  EXPECT_EQ(Entries(), std::vector<std::string>{"held.rpcfg"});
}

TEST_F(TextFileTest, SymbolicLinkIsFollowedAndStays) {
  const fs::path target = dir_ / "target.rpcfg";
  PutFile(target, "old");
  const fs::path link = dir_ / "link.rpcfg";
  std::error_code error;
  fs::create_symlink(target, link, error);
  // Making links can need a privilege the account lacks, so that skips the test instead of failing
  // it. The link is also looked for, in case the call reported success without making one.
  if (error || !fs::is_symlink(link)) GTEST_SKIP() << "no symbolic links here: " << error.message();
  WriteTextFile("new", link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(GetFile(target), "new");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.rpcfg", "target.rpcfg"}));
}

TEST_F(TextFileTest, NulDeviceTakesTheBytes) {
  const fs::path saved = fs::current_path();
  // Run from `dir_` so that a real file wrongly made under the name NUL would land where Entries()
  // looks.
  fs::current_path(dir_);
  const std::string error = ErrorOf([] { WriteTextFile("abc", "NUL"); });
  fs::current_path(saved);
  EXPECT_EQ(error, "no error");
  EXPECT_TRUE(Entries().empty()) << "the device was replaced by a file";
}

// `(echo header & ventrel-cli make -o log.txt) >> log.txt`: the file a standard handle writes to
// takes the bytes through that handle, appended, and is not swapped.
TEST_F(TextFileTest, FileOpenAsStandardOutputOrErrorIsAppendedToNotSwapped) {
  const fs::path file = dir_ / "log.txt";
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    SCOPED_TRACE(which == STD_OUTPUT_HANDLE ? "output" : "error");
    // Each pass starts again from the header alone, so the second does not see the first one's
    // bytes.
    PutFile(file, "header\n");
    // Append access without FILE_WRITE_DATA makes every write land at the end, as `>>` does.
    // Delete sharing is left out, so the file could not be swapped while this handle is open.
    const HANDLE appending = CreateFileW(file.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(appending, INVALID_HANDLE_VALUE);
    std::fflush(nullptr);
    const HANDLE saved = GetStdHandle(which);
    SetStdHandle(which, appending);
    // Asked while the handle is swapped in, since the answer depends on the current standard
    // handle; it is compared only after the restore.
    const bool standardOutput = NamesStandardOutput(file);
    const std::string error = ErrorOf([&] { WriteTextFile(examples::kDefaultFile, file); });
    SetStdHandle(which, saved);
    CloseHandle(appending);
    EXPECT_EQ(error, "no error");
    // Standard error also takes the bytes, but does not count as standard output here.
    EXPECT_EQ(standardOutput, which == STD_OUTPUT_HANDLE);
    EXPECT_EQ(GetFile(file), "header\n" + examples::kDefaultFile);
    EXPECT_EQ(Entries(), std::vector<std::string>{"log.txt"});
  }
  // With both handles restored, the same path no longer names standard output.
  EXPECT_FALSE(NamesStandardOutput(file));
}

TEST_F(TextFileTest, ReadOnlyFileIsNotReplaced) {
  const fs::path file = dir_ / "locked.rpcfg";
  PutFile(file, "old");
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  ExpectFileError(ErrorOf([&] { WriteTextFile("new", file); }), "Unable to create file", file);
  // An ordinary delete of a read-only file fails on Windows, so the attribute is cleared before
  // the test ends.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFile(file), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"locked.rpcfg"});
}

}  // namespace
}  // namespace ventrel::files_test
