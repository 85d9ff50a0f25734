#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "files/windows_text_win32.h"

namespace ventrel {
namespace {

struct Conversion {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

// Every length of UTF-8 sequence, a surrogate pair among them.
const Conversion kWellFormed[] = {
    {"empty", "", L""},
    {"ascii", "send.exe", L"send.exe"},
    {"two-byte",
     "Configura\xC3\xA7\xC3\xB5"
     "es",
     L"Configura\u00E7\u00F5es"},
    {"three-byte", "\xE2\x82\xAC 5", L"\u20AC 5"},
    {"four-byte", "r\xF0\x9F\x93\xBB!", L"r\U0001F4FB!"},
    {"nul inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
};

TEST(WindowsText, WellFormedTextsConvertBothWays) {
  for (const Conversion& c : kWellFormed) {
    EXPECT_EQ(Widen(c.utf8), c.utf16) << c.name;
    EXPECT_EQ(Narrow(c.utf16), c.utf8) << c.name;
  }
}

// What cannot be converted becomes the replacement character, and the rest stays.
TEST(WindowsText, IllFormedSequencesBecomeTheReplacementCharacter) {
  EXPECT_EQ(Widen("a\xFF"
                  "b"),
            L"a\uFFFDb");
  EXPECT_EQ(Widen("a\xC3"), L"a\uFFFD");
  EXPECT_EQ(Narrow(std::wstring(L"a") + wchar_t(0xD800) + L"b"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(WindowsText, SystemMessageIsTheTableTextWithoutItsLineEnd) {
  for (const DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}) {
    const std::optional<std::string> entry = SystemTableEntry(code);
    ASSERT_TRUE(entry.has_value()) << code;
    const std::string message = SystemMessage(code);
    ASSERT_FALSE(message.empty()) << code;
    EXPECT_NE(message.back(), '\n') << code;
    EXPECT_NE(message.back(), '\r') << code;
    EXPECT_EQ(entry->substr(0, message.size()), message) << code;
    EXPECT_EQ(entry->find_first_not_of("\r\n", message.size()), std::string::npos) << code;
  }
}

TEST(WindowsText, CodeWithoutATextIsNamedByItsNumber) {
  // The customer bit: no system table holds such a code.
  const DWORD code = 0x20001234;
  EXPECT_FALSE(SystemTableEntry(code).has_value());
  EXPECT_EQ(SystemMessage(code), "System error 536875572");
}

// The system's table lies in kernelbase.dll; read as a module's table it gives the same texts.
TEST(WindowsText, ModuleTablesAreReadToo) {
  const HMODULE kernelbase = GetModuleHandleW(L"kernelbase.dll");
  ASSERT_NE(kernelbase, nullptr);
  const std::optional<std::string> entry = ModuleTableEntry(kernelbase, ERROR_ACCESS_DENIED);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry, SystemTableEntry(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(ModuleTableEntry(kernelbase, 0x20001234).has_value());
}

}  // namespace
}  // namespace ventrel
