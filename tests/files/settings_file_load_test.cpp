/*
 * Passes files from the fixture's folder through ReadTextFile and DecodeSettingsFile, then
 * ParseFileRecord when the content should load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "codec/settingsfile.h"
#include "files/textfile.h"
#include "tests/files/text_file_fixture.h"
#include "tests/fixtures/examples.h"

namespace ventrel::files_test {
namespace {

// A settings file read from disk as the window's Load reads it.

TEST_F(TextFileTest, LoadsASavedFileWithBomLineEndAndSpaces) {
  const fs::path file = dir_ / "edited.rpcfg";
  // Three UTF-8 mark bytes and two spaces lead, CR LF trails; none may alter the parsed settings.
  WriteTextFile("\xef\xbb\xbf  " + examples::kExampleFile + "\r\n", file);
  EXPECT_EQ(ParseFileRecord(DecodeSettingsFile(ReadTextFile(file))), examples::ExampleSettings());
}

TEST_F(TextFileTest, EmptyFileEndsTheLoad) {
  const fs::path file = dir_ / "empty.rpcfg";
  PutFile(file, "");
  // ErrorOf gives "no error" when nothing is thrown, so accepting zero bytes fails too.
  EXPECT_EQ(ErrorOf([&] { DecodeSettingsFile(ReadTextFile(file)); }), "Invalid stream operation");
}

}  // namespace
}  // namespace ventrel::files_test
