#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/cmdline.h"
#include "link/runner.h"

namespace ventrel {
namespace {

// A write frame as the codec builds it: 51 bytes ("}", the beacon flag, the 36-byte Morse
// field with spaces, the numbers), between double quotes.
std::string QuotedFrame() {
  std::string morse = "-.-- . -. - .-. . .-..";
  morse.resize(36, ' ');
  return "\"}1" + morse + "0101510202018\"";
}
const std::string kQuotedFrame = QuotedFrame();

TEST(QuoteIfSpaced, Table) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"", ""},
      {"send.exe", "send.exe"},
      {"a b", "\"a b\""},
      {" ", "\" \""},
      {"a\\b c\\", "\"a\\b c\\\""},  // backslashes pass untouched
      {"\"a b\"", "\"a b\""},        // already quoted
      {"a\"b c", "a\"b c"},          // a quote anywhere: never wrapped
      {"\"a b", "\"a b"},            // unbalanced quote
      {"a\tb", "a\tb"},              // only the space counts
      {"a\nb", "a\nb"},
      {"/c taskkill /f /im receive.exe", "\"/c taskkill /f /im receive.exe\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteIfSpaced(c.text), c.expected) << c.text;
}

TEST(BuildToolCommandLine, Table) {
  struct Case {
    std::string executable;
    std::vector<std::string> arguments;
    std::string expected;
  } cases[] = {
      {"send.exe", {"!"}, "send.exe !"},
      {"receive.exe", {}, "receive.exe"},
      {"send.exe", {""}, "send.exe "},
      {"send.exe", {"", ""}, "send.exe  "},
      {"c:\\windows\\system32\\cmd.exe",
       {"/c taskkill /f /im receive.exe"},
       "c:\\windows\\system32\\cmd.exe \"/c taskkill /f /im receive.exe\""},
      {"C:\\Program Files\\tool.exe", {"a", "b c"}, "\"C:\\Program Files\\tool.exe\" a \"b c\""},
      {"tool", {"x\"y z", "a\tb", "\\\\"}, "tool x\"y z a\tb \\\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildToolCommandLine(c.executable, c.arguments), c.expected) << c.expected;
}

TEST(BuildToolCommandLine, QuotedWriteFrameIsPassedUnchanged) {
  ASSERT_EQ(kQuotedFrame.size(), 53u);
  const std::string line = BuildToolCommandLine("send.exe", {kQuotedFrame});
  EXPECT_EQ(line, "send.exe " + kQuotedFrame);
  EXPECT_EQ(line.size(), 62u);
}

using Argv = std::vector<std::string>;

TEST(SplitCommandLine, WindowsRuntimeRules) {
  struct Case {
    std::string line;
    Argv expected;
  } cases[] = {
      {"", {}},
      {"prog", {"prog"}},
      {"prog a b", {"prog", "a", "b"}},
      {"prog  a\t\tb ", {"prog", "a", "b"}},
      {"prog ", {"prog"}},
      {"\"my prog\" a", {"my prog", "a"}},
      // The program name takes no escapes: a backslash before a quote stays.
      {"c:\\dir\\\"x y\"\\p.exe z", {"c:\\dir\\x y\\p.exe", "z"}},
      {"prog \"a b\"", {"prog", "a b"}},
      {"prog a\\\\b", {"prog", "a\\\\b"}},         // backslashes not before a quote
      {"prog a\\\"b", {"prog", "a\"b"}},           // \" is a quote
      {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},   // \\" halves and opens quotes
      {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},     // \\\" halves and keeps a quote
      {"prog \"a\\\\\" b", {"prog", "a\\", "b"}},  // trailing backslash pair in quotes
      {"prog \"a\"\"b\"", {"prog", "a\"b"}},       // "" inside quotes
      {"prog \"\"\"\"", {"prog", "\""}},
      {"prog \"\"", {"prog", ""}},  // empty argument
      {"prog \"\" x", {"prog", "", "x"}},
      {"prog \"a\"b\"c d\"", {"prog", "abc d"}},
      {"prog \"unterminated arg", {"prog", "unterminated arg"}},
      {"prog a\"b", {"prog", "ab"}},
      {"c:\\windows\\system32\\cmd.exe \"/c taskkill /f /im receive.exe\"",
       {"c:\\windows\\system32\\cmd.exe", "/c taskkill /f /im receive.exe"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
}

TEST(SplitCommandLine, WriteFrameArrivesAsOneArgumentWithoutQuotes) {
  const Argv argv = SplitCommandLine(BuildToolCommandLine("send.exe", {kQuotedFrame}));
  ASSERT_EQ(argv.size(), 2u);
  EXPECT_EQ(argv[1], kQuotedFrame.substr(1, 51));
}

TEST(SplitArguments, Table) {
  struct Case {
    std::string text;
    Argv expected;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"a", {"a"}},
      {"\"a b\" c", {"a b", "c"}},  // unlike a program name, a leading quote is an argument's
      {"a\\\"b", {"a\"b"}},
      {"-e sh -c \"./micronucleus.exe --run *.hex\"",
       {"-e", "sh", "-c", "./micronucleus.exe --run *.hex"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitArguments(c.text), c.expected) << c.text;
}

TEST(MissingFileMessage, NamesTheFile) {
  EXPECT_EQ(MissingFileMessage("send.exe"), "Erro: Arquivo send.exe não foi encontrado!");
}

}  // namespace
}  // namespace ventrel
