#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codec/values.h"

namespace ventrel::cli {

// How the program's sentences put ranges and lists: the ways every message says them alike.

// "de 1 a 60".
std::string RangeText(NumberRange range);
// The items with `separator` between each two.
std::string Joined(const std::vector<std::string>& items, std::string_view separator);
// "write, set e make": commas, and the conjunction before the last item.
std::string Enumeration(const std::vector<std::string>& items, std::string_view conjunction = "e");

}  // namespace ventrel::cli
