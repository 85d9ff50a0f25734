// The pieces the help pages and the manual page are made of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/generated_pages.h"
#include "cli/help.h"
#include "cli/option_declarations.h"

namespace ventrel::cli {
namespace {

// Checks the text pieces behind the help and manual pages: Roff's escaping, HelpOption's
// two-column layout, and the usage lines and option lists derived from AllCommands(). Lines cuts a
// text at its newlines and drops them, so the layout can be checked line by line. The last two
// tests pick commands by position, so they depend on the order write, set, read, show, make.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(HelpTest, RoffEscapesWhatRoffWouldRead) {
  struct Case {
    std::string text;
    std::string roff;
  };
  // A dot or apostrophe gets \& only at the start of the text, so "a.b 'c'" comes back unchanged.
  // Spaces joined by Unsplit come out as a backslash and a space.
  for (const Case& c :
       {Case{"--tools", "\\-\\-tools"}, Case{"C:\\Placa", "C:\\ePlaca"},
        Case{".rpcfg salvo", "\\&.rpcfg salvo"}, Case{"'x'", "\\&'x'"}, Case{"a.b 'c'", "a.b 'c'"},
        Case{Unsplit("1 \"Bip 1\""), "1\\ \"Bip\\ 1\""}, Case{"", ""}}) {
    EXPECT_EQ(Roff(c.text), c.roff) << c.text;
  }
}

// A long text wraps within the width, in the right column, and joined words stay on one line.
TEST(HelpTest, OptionTextWrapsInItsColumn) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "palavra " + Unsplit("7 \"Bip 7\",") + " ";
  const std::vector<std::string> lines = Lines(HelpOption("--beep N|TEXTO", text));
  ASSERT_GT(lines.size(), 5u);
  // Two spaces and the 14 characters of the name make 16; five more reach column 21, where the
  // text starts on the later lines too.
  EXPECT_EQ(lines[0].rfind("  --beep N|TEXTO     palavra", 0), 0u) << lines[0];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LT(lines[i].size(), kHelpWidth) << lines[i];
    if (i > 0) {
      EXPECT_EQ(lines[i].find_first_not_of(' '), 21u) << lines[i];
    }
    // Broken after its first 7, the entry 7 "Bip 7", would leave that digit at the end of a line;
    // whole, it ends in a comma.
    EXPECT_NE(lines[i].back(), '7') << "a joined entry was split: " << lines[i];
  }
  // A name wider than the left column puts the text on the next line.
  const std::vector<std::string> wide = Lines(HelpOption("-o, --output ARQUIVO", "o arquivo."));
  // Two spaces plus a 20-character name make 22, past column 21.
  EXPECT_EQ(wide, (std::vector<std::string>{"  -o, --output ARQUIVO",
                                            std::string(21, ' ') + "o arquivo."}));
}

TEST(HelpTest, UsageLinesComeFromTheDeclarations) {
  struct Case {
    std::string command;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {{"write",
                                    {"write ARQUIVO [--verify] [--tools PASTA]",
                                     "write [opções de valor] [--verify] [--tools PASTA]"}},
                                   {"set", {"set [opções de valor] [--tools PASTA]"}},
                                   {"read", {"read [--save ARQUIVO] [--json] [--tools PASTA]"}},
                                   {"show", {"show ARQUIVO [--json]"}},
                                   {"make", {"make [opções de valor] -o ARQUIVO"}}};
  const auto commands = AllCommands();
  ASSERT_EQ(commands.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(commands[i].Name(), cases[i].command);
    EXPECT_EQ(commands[i].UsageLines(), cases[i].lines);
  }
}

// Which commands take an option, and which names take the next argument as their value.
TEST(HelpTest, OptionsAreSharedByTheCommandsThatTakeThem) {
  const auto commands = AllCommands();
  EXPECT_EQ(TakenBy(commands, kToolsOption), "write, set e read");
  EXPECT_EQ(TakenBy(commands, kJsonOption), "read e show");
  EXPECT_EQ(TakenBy(commands, ValueOption(kTailValue)), "write, set e make");
  EXPECT_EQ(TakenBy(commands, kOutputOption), "make");
  const Command& make = commands.back();
  for (const char* name : {"-o", "--output", "--tail", "--beacon"})
    EXPECT_TRUE(make.TakesValueAfter(name)) << name;
  // --tail=5 already carries its value, and --tools takes one only in the commands that declare
  // it, which make does not.
  for (const char* name : {"--json", "--tools", "-h", "--help", "-", "--", "--tail=5"})
    EXPECT_FALSE(make.TakesValueAfter(name)) << name;
  // --verify belongs to write but is a plain flag, so the argument after it is not its value.
  EXPECT_FALSE(commands[0].TakesValueAfter("--verify"));
}

}  // namespace
}  // namespace ventrel::cli
