#pragma once

#include <string>

namespace ventrel::cli {

// The whole help page, in Portuguese like the window.
std::string HelpText();

}  // namespace ventrel::cli
