#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventrel::virtualboard {

// Empty when the board takes the frame; otherwise what is wrong with it, in a few words.
std::optional<std::string> FrameProblem(std::string_view frame);

}  // namespace ventrel::virtualboard
