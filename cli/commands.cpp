/*
 * Turns settings findings and multi-line text into notes on the Output it is given, one call per
 * note.
 */
#include "cli/commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "cli/warnings.h"

namespace ventrel::cli {

void NoteWindowChanges(const RepeaterSettings& taken, Output& output) {
  for (const std::string& line : WindowChanges(taken)) output.Note(line);
}

void NoteLines(std::string_view text, Output& output) {
  std::size_t start = 0;
  while (start < text.size()) {
    // Text after the last newline counts as a line; "a\nb\n" gives two notes, with no empty one at
    // the end.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    output.Note(text.substr(start, end - start));
    start = end + 1;
  }
}

void NoteMorsePauses(const RepeaterSettings& sent, Output& output) {
  if (const std::optional<std::string> note = MorsePauseNote(sent.indicativo)) output.Note(*note);
}

}  // namespace ventrel::cli
