// Which files are Windows programs: what decides, outside Windows, that a tool runs through Wine.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "link/tools.h"
#include "link/windows_program.h"
#include "tests/link/support.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;

// A DOS header naming `offset` for the PE signature, and `signature` written there.
std::string Image(std::uint32_t offset, const std::string& signature, std::size_t size) {
  std::string bytes(size, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>(offset >> (8 * i));
  if (offset + signature.size() <= bytes.size()) bytes.replace(offset, signature.size(), signature);
  return bytes;
}

TEST(WindowsProgram, OnlyAnMzHeaderThatNamesAPeSignature) {
  const std::string pe("PE\0\0", 4);
  struct Case {
    const char* what;
    std::string bytes;
    bool windows;
  };
  const Case cases[] = {
      {"a PE image", Image(0x80, pe, 0x200), true},
      {"the signature right after the header field", Image(0x40, pe, 0x100), true},
      {"an MS-DOS program: MZ, no PE signature", Image(0x80, "NE\0\0", 0x200), false},
      {"the signature cut short by the file's end", Image(0x1FE, pe, 0x200), false},
      {"an offset past the file's end", Image(0x10000, pe, 0x200), false},
      {"an offset inside the DOS header", Image(0x3C, pe, 0x200), false},
      {"a header cut before the offset field", std::string("MZ\0\0", 4), false},
      {"an ELF program",
       "\x7f"
       "ELF\x02\x01\x01" +
           std::string(0x100, '\0'),
       false},
      {"a shell script", "#!/bin/sh\nexit 0\n", false},
      {"an empty file", "", false},
  };
  const fs::path file =
      fs::temp_directory_path() / ("ventrel-pe-" + std::to_string(std::random_device{}()) + ".exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(IsWindowsProgram(file), c.windows);
  }
  fs::remove(file);
  EXPECT_FALSE(IsWindowsProgram(file)) << "a missing file";
  EXPECT_FALSE(IsWindowsProgram(fs::temp_directory_path())) << "a folder";
}

// The test program itself: a Windows program only where it was built for Windows.
TEST(WindowsProgram, TheTestProgramIsOneOnlyOnWindows) {
#ifdef _WIN32
  const bool windows = true;
#else
  const bool windows = false;
#endif
  const fs::path folder = RunningProgramFolder();
  bool found = false;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().stem() != "link_tests") continue;
    found = true;
    EXPECT_EQ(IsWindowsProgram(entry.path()), windows) << entry.path();
  }
  EXPECT_TRUE(found);
}

TEST(WindowsProgram, MessagesSayWhatMendsIt) {
  EXPECT_EQ(NeedsWineMessage("receive.exe"),
            "receive.exe é um programa do Windows; instale o Wine para usá-lo (sudo apt install "
            "wine).");
#ifndef _WIN32
  // The command pasted into a shell gives the permission to that file and no other.
  EXPECT_EQ(NotExecutableMessage("send.exe", "/home/o rádio/it's $HOME/send.exe"),
            "Erro: send.exe não tem permissão de execução. Para dá-la, rode no terminal:\n"
            "chmod +x '/home/o rádio/it'\\''s $HOME/send.exe'");
#endif
}

}  // namespace
}  // namespace ventrel
