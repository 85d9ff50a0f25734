#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrel::cli {

class Command;

// The program's help page, in Portuguese like the window: every command and option.
std::string GeneralHelp(const std::vector<std::unique_ptr<Command>>& commands);

// Pieces of the help pages.
// One option: its name in the left column, the text wrapped into the right one.
std::string HelpOption(std::string_view name, std::string_view text);
// The nine value options with their ranges, lists and defaults.
std::string ValueOptionsHelp();
// A paragraph wrapped to the page's width.
std::string Paragraph(std::string_view text);
// The exit codes and what each means.
std::string ExitCodesHelp();

}  // namespace ventrel::cli
