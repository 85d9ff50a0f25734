#pragma once

#include <memory>
#include <string_view>

#include "cli/command.h"
#include "codec/settings.h"

namespace ventrel::cli {

// What the commands that send settings print on standard error first: a line per value the
// window would change, then the note on callsign characters the board sends as a pause.
void NoteWindowChanges(const RepeaterSettings& taken, Output& output);
void NoteMorsePauses(const RepeaterSettings& sent, Output& output);
// Each line of `text` as a note on standard error.
void NoteLines(std::string_view text, Output& output);

inline constexpr const char* kVerifiedMessage = "Conferido: a placa devolveu os valores gravados.";

}  // namespace ventrel::cli
