#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/settings.h"

namespace ventrel::cli {

// One warning line per value that the window would not take as it is (a number out of its range,
// an index outside its list, a callsign longer than the box), saying what the window uses.
std::vector<std::string> WindowChanges(const RepeaterSettings& taken);

// A note naming the callsign's characters that have no Morse code, which the board sends as a
// pause; none when every character has a code. Pad spaces at the end do not count.
std::optional<std::string> MorsePauseNote(std::string_view callsign);

}  // namespace ventrel::cli
