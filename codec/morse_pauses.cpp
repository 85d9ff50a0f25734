/*
 * Finds the characters of a callsign that have no Morse code and words a note about them. Both
 * steps ignore the spaces at the end, which are padding in a stored record, but a space between
 * characters counts as a pause and is listed.
 */
#include "codec/morse_pauses.h"

#include "codec/values.h"

namespace ventrel {

namespace {

std::string_view WithoutPadding(std::string_view callsign) {
  const std::size_t end = callsign.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : callsign.substr(0, end + 1);
}

}  // namespace

std::string CharactersWithoutMorse(std::string_view callsign) {
  std::string found;
  for (const char c : WithoutPadding(callsign)) {
    // The search in what was already found keeps repeats out: "A@B@" gives "@" once.
    if (!HasMorseCode(c) && found.find(c) == std::string::npos) found += c;
  }
  return found;
}

std::optional<std::string> MorsePauseNote(std::string_view callsign, const CallsignShown& shown) {
  const std::string without = CharactersWithoutMorse(callsign);
  // An empty or all-space callsign also gets no note.
  if (without.empty()) return std::nullopt;
  std::string listed;
  for (const char c : without) {
    listed += (listed.empty() ? "\"" : ", \"") + shown(std::string_view(&c, 1)) + "\"";
  }
  return std::string(kCallsignValue.Label()) + " \"" + shown(WithoutPadding(callsign)) +
         "\": " + listed +
         (without.size() > 1 ? " não têm código Morse; a placa envia uma pausa no lugar de cada um."
                             : " não tem código Morse; a placa envia uma pausa no lugar.");
}

}  // namespace ventrel
