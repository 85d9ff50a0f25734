#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "codec/values.h"

namespace ventrel::cli {

// One option of the program, declared once with its text: the parser of every command that takes
// it, the usage lines, each help page and the manual page all come from here.
struct OptionDeclaration {
  std::vector<std::string> names;  // "-o", "--output": the first one stands in usage lines
  std::string valueName;           // empty for a switch
  std::string text;                // a tab joins words that a line must not split
  bool namesAPath = false;         // an empty value is no name at all

  bool TakesValue() const { return !valueName.empty(); }
  // The names as the parser takes them: "-o,--output".
  std::string ParserNames() const;
  // The names and the value as a help page lists them: "-o, --output ARQUIVO".
  std::string Shown() const;
  // As a usage line shows it: "-o ARQUIVO".
  std::string InUsage() const;
};

// The options of the nine values, in the order of kBoardValues.
extern const std::array<OptionDeclaration, kBoardValues.size()> kValueOptions;
const OptionDeclaration& ValueOption(const BoardValue& value);

extern const OptionDeclaration kToolsOption;
extern const OptionDeclaration kVerifyOption;
extern const OptionDeclaration kSaveOption;
extern const OptionDeclaration kOutputOption;
extern const OptionDeclaration kJsonOption;
extern const OptionDeclaration kHelpOption;
extern const OptionDeclaration kVersionOption;

// Words that a line must not split, joined for the help's wrapping.
std::string Unsplit(std::string_view text);
inline constexpr char kUnsplitSpace = '\t';

}  // namespace ventrel::cli
