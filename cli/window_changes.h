#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "codec/settings.h"

namespace ventrel::cli {

// What the commands that show or send settings say about values the window would not take as
// they are: a number out of its range, an index outside its list, a callsign longer than the box.

// One warning line per such value, saying what the window uses.
std::vector<std::string> WindowChanges(const RepeaterSettings& taken);
// Those lines on standard error.
void NoteWindowChanges(const RepeaterSettings& taken, Output& output);

// A value outside its range or list, which send.exe does not take.
struct OutOfRange {
  std::string text;    // "Intervalo 99 (de 1 a 60)"
  std::string option;  // the option that gives it anew, "--interval"
};

// The values of `settings` outside the window's ranges and lists, in carrying order. The
// callsign's length is not judged here.
std::vector<OutOfRange> OutOfRangeValues(const RepeaterSettings& settings);

// A board's Morse field that stands for more characters than the window's callsign box holds,
// each pause counted as a character; trailing pauses cannot be told from the padding.
std::optional<OutOfRange> LongMorseField(std::string_view field);

// A note naming the callsign's characters that have no Morse code, which the board sends as a
// pause; none when every character has a code. Pad spaces at the end do not count.
std::optional<std::string> MorsePauseNote(std::string_view callsign);
// That note on standard error, for the settings a command sends.
void NoteMorsePauses(const RepeaterSettings& sent, Output& output);

}  // namespace ventrel::cli
