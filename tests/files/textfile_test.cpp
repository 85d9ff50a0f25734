/*
 * Writes texts with WriteTextFile and reads them with ReadTextFile, in files under the fixture's
 * folder `dir_`. Successful calls are judged by the exact bytes. Failing ones are judged by the
 * error text and by what is left on disk afterwards. Where a test compares Entries() with an exact
 * list, a leftover helper file fails it as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/textfile.h"
#include "tests/files/text_file_fixture.h"
#include "tests/fixtures/examples.h"

namespace ventrel::files_test {
namespace {

using namespace std::string_literals;

TEST_F(TextFileTest, WritesAndReadsEveryByteUnchanged) {
  // The literal is split because `\xbf` followed by `abc` would be read as one long hex escape.
  // The `s` suffix keeps the text after the embedded NUL, giving 11 bytes; the loop adds 256, so
  // 267 are written.
  std::string bytes =
      "\xef\xbb\xbf"
      "abc\r\n\0\x01\xff"s;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const fs::path file = dir_ / "a.rpcfg";
  WriteTextFile(bytes, file);
  // Newline translation would change the size: one extra byte for each `\n`.
  EXPECT_EQ(fs::file_size(file), bytes.size());
  EXPECT_EQ(GetFile(file), bytes);
  EXPECT_EQ(ReadTextFile(file), bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.rpcfg"});
}

TEST_F(TextFileTest, ReplacesAnExistingFileWholly) {
  const fs::path file = dir_ / "a.rpcfg";
  PutFile(file, std::string(1000, 'x'));
  WriteTextFile(examples::kDefaultFile, file);
  EXPECT_EQ(ReadTextFile(file), examples::kDefaultFile);
  // An empty text is still a text: the file stays, with zero bytes, rather than being removed.
  WriteTextFile("", file);
  EXPECT_EQ(ReadTextFile(file), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.rpcfg"});
}

TEST_F(TextFileTest, LargeTextIsWrittenWhole) {
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  // The pattern repeats every 251 bytes, which divides no power-of-two block size. Byte 0 is 0 but
  // byte 4096 is 221, so a repeated or misplaced block shows. The odd 17 bytes make the last block
  // a partial one.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
  const fs::path file = dir_ / "big";
  WriteTextFile(bytes, file);
  EXPECT_EQ(GetFile(file), bytes);
}

// No settings file comes near the bound; a larger one is refused before it is read whole.
TEST_F(TextFileTest, ReadingStopsAtTheBound) {
  const fs::path atBound = dir_ / "at-bound";
  PutFile(atBound, std::string(kMaxSettingsFileBytes, 'A'));
  // The bound itself is still allowed; one byte more is refused below.
  EXPECT_EQ(ReadTextFile(atBound).size(), kMaxSettingsFileBytes);

  const fs::path past = dir_ / "past-bound";
  PutFile(past, std::string(kMaxSettingsFileBytes + 1, 'A'));
  // Caught by hand because the error's problem, action and name are checked as well as its text.
  try {
    ReadTextFile(past);
    ADD_FAILURE() << "a file past the bound was read";
  } catch (const FileError& error) {
    ExpectFileError(error.what(), "Unable to open file", past);
    EXPECT_EQ(error.problem(), FileProblem::kTooLarge);
    EXPECT_EQ(error.action(), FileError::Action::kOpen);
    EXPECT_EQ(error.name(), NameOf(past));
  }
}

TEST_F(TextFileTest, RelativePathsWork) {
  // The working directory belongs to the whole process, so it is put back before the results are
  // compared.
  const fs::path saved = fs::current_path();
  fs::current_path(dir_);
  WriteTextFile("abc", "rel.rpcfg");
  const std::string read = ReadTextFile("rel.rpcfg");
  fs::current_path(saved);
  EXPECT_EQ(read, "abc");
  EXPECT_EQ(Entries(), std::vector<std::string>{"rel.rpcfg"});
}

TEST_F(TextFileTest, MissingFileCannotBeOpened) {
  const fs::path file = dir_ / "missing.rpcfg";
  const std::string message = ErrorOf([&] { ReadTextFile(file); });
  ExpectFileError(message, "Unable to open file", file);
#ifndef _WIN32
  EXPECT_EQ(message, "Unable to open file \"" + file.string() + "\": " + std::strerror(ENOENT));
#endif
}

TEST_F(TextFileTest, FolderThatIsAFileCannotTakeAFile) {
  PutFile(dir_ / "plain", "x");
  const fs::path file = dir_ / "plain" / "a.rpcfg";
  const std::string message = ErrorOf([&] { WriteTextFile("abc", file); });
  ExpectFileError(message, "Unable to create file", file);
#ifndef _WIN32
  EXPECT_EQ(message, "Unable to create file \"" + file.string() + "\": " + std::strerror(ENOTDIR));
#endif
  // The failed write neither added a file nor touched the one standing where a folder was needed.
  EXPECT_EQ(Entries(), std::vector<std::string>{"plain"});
  EXPECT_EQ(GetFile(dir_ / "plain"), "x");
}

TEST_F(TextFileTest, MissingFolderCannotTakeAFile) {
  // Two levels are missing, and the empty listing below shows that neither was created on the way
  // to the error.
  const fs::path file = dir_ / "no" / "such" / "a.rpcfg";
  ExpectFileError(ErrorOf([&] { WriteTextFile("abc", file); }), "Unable to create file", file);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(TextFileTest, AFolderIsNotReplaced) {
  const fs::path folder = dir_ / "taken";
  fs::create_directory(folder);
  PutFile(folder / "inside", "kept");
  ExpectFileError(ErrorOf([&] { WriteTextFile("abc", folder); }), "Unable to create file", folder);
  EXPECT_EQ(GetFile(folder / "inside"), "kept");
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
}

}  // namespace
}  // namespace ventrel::files_test
