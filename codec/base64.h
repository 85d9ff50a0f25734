#pragma once

#include <string>
#include <string_view>

namespace ventrel {

std::string EncodeBase64Text(std::string_view text);
// Lenient reading: skips foreign bytes, stops at the first "=". Throws
// Error("Invalid stream operation") when nothing decodes.
std::string DecodeBase64Text(std::string_view text);

}  // namespace ventrel
