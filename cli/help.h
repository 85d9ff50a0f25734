#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ventrel::cli {

class Command;
struct OptionDeclaration;

// No help line is wider than this, in characters.
inline constexpr std::size_t kHelpWidth = 80;

// The program's help page, in Portuguese like the window: every command and option, each option
// once.
std::string GeneralHelp(const std::vector<Command>& commands);
// A command's own help page: usage, what it does, its options, the exit codes and examples.
std::string CommandHelp(const Command& command);

// The commands that take `option`, as "write, set e make".
std::string TakenBy(const std::vector<Command>& commands, const OptionDeclaration& option);
// The option's text after the commands that take it: "(read e show) mostra...".
std::string WithCommands(const std::vector<Command>& commands, const OptionDeclaration& option);
// The options other than the value options, each once, in the order the commands name them.
std::vector<const OptionDeclaration*> OtherOptions(const std::vector<Command>& commands);
// "Uma opção de valor omitida..." for the program's help and the manual page.
std::string ValueOptionsNote();
// What the program says about "-" and "--" in place of file names.
std::string StandardStreamsNote();
std::string OptionsEndNote();
// How a repeated option and an attached empty value are taken.
std::string RepeatedOptionsNote();
// Flags take no value; no option is taken by its beginning.
std::string OptionNamesNote();
// How text output shows what a terminal would act on, and a backslash.
std::string TextOutputNote();
// What standard error carries, and what -q leaves out.
std::string MessagesNote();

// Pieces of the help pages.
// One option: its name in the left column, the text wrapped into the right one.
std::string HelpOption(std::string_view name, std::string_view text);
// A paragraph wrapped to the page's width.
std::string Paragraph(std::string_view text);

}  // namespace ventrel::cli
