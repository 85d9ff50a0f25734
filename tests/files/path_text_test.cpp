#include "files/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ventrel {
namespace {

// Names as people give them: accents, spaces, quotes and a character past U+FFFF, which Windows
// keeps as a surrogate pair.
TEST(PathText, Utf8NamesGoToAPathAndBackUnchanged) {
  for (const std::string name : {"repetidora.rpcfg", "Configurações/placa 1.rpcfg",
                                 "a \"b\" 'c'.rpcfg", "\xf0\x9f\x93\xbb.rpcfg"}) {
    const std::filesystem::path path = PathFromUtf8(name);
    EXPECT_EQ(PathText(path), name);
  }
}

TEST(PathText, TheNameIsAPathNotText) {
  const std::filesystem::path path = PathFromUtf8("pasta/ção.rpcfg");
  EXPECT_EQ(PathText(path.filename()), "ção.rpcfg");
  EXPECT_EQ(PathText(path.parent_path()), "pasta");
}

}  // namespace
}  // namespace ventrel
