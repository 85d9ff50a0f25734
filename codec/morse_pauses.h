#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "codec/morse.h"

namespace ventrel {

// The callsign's characters without a Morse code, each once, in the order they first come; the
// padding spaces at its end are left out.
std::string CharactersWithoutMorse(std::string_view callsign);

// Turns callsign bytes into the text a note shows them as.
using CallsignShown = std::function<std::string(std::string_view)>;

// The note that tells which of the callsign's characters the board keys as a pause, or none when
// every one has a code: "Indicativo "A@B": "@" não tem código Morse; a placa envia uma pausa no
// lugar."
std::optional<std::string> MorsePauseNote(std::string_view callsign, const CallsignShown& shown);

}  // namespace ventrel
