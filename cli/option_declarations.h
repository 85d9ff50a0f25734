#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "codec/values.h"

namespace ventrel::cli {

// What an option's value is, which is what the shell completes after it.
enum class OptionKind {
  kFlag,    // no value
  kSwitch,  // on or off
  kNumber,
  kText,
  kListEntry,  // an entry's number or its text
  kFolder,
  kFile,
};

// One option of the program, declared once with its text: the command line of every command
// that takes it, the usage lines, each help page, the manual page and the completion all come
// from here.
struct OptionDeclaration {
  std::vector<std::string> names;  // "-o", "--output": the first one stands in usage lines
  std::string valueName;           // empty for a flag
  std::string text;                // a tab joins words that a line must not split
  OptionKind kind = OptionKind::kFlag;

  bool TakesValue() const { return kind != OptionKind::kFlag; }
  // A folder or a file: an empty value is no name at all.
  bool NamesAPath() const { return kind == OptionKind::kFolder || kind == OptionKind::kFile; }
  bool Named(std::string_view name) const;
  // The name that errors of the command line use: the long one, "--output".
  const std::string& LongName() const { return names.back(); }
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
extern const OptionDeclaration kQuietOption;
extern const OptionDeclaration kVersionOption;

// Words that a line must not split, joined for the help's wrapping.
std::string Unsplit(std::string_view text);
inline constexpr char kUnsplitSpace = '\t';

}  // namespace ventrel::cli
