#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrel {

// Whether MorseEncode gives `c` a code (a letter of either case, a digit); the board keys any
// other byte as a pause.
bool HasMorseCode(char c);
// Each byte adds its ITU code (A-Z, 0-9 after upper-casing) and then one space.
std::string MorseEncode(std::string_view callsign);
// Tokens between single spaces that match a code become its character.
std::string MorseDecode(std::string_view text);
// Splits at `separator`; a limit of 0 means no limit. The text ends at its first zero byte.
std::vector<std::string> Explode(std::string_view text, std::string_view separator, int limit);

}  // namespace ventrel
