#include "cli/commands.h"

#include <optional>
#include <string>

#include "cli/warnings.h"

namespace ventrel::cli {

std::vector<std::unique_ptr<Command>> AllCommands() {
  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(NewWriteCommand());
  commands.push_back(NewSetCommand());
  commands.push_back(NewReadCommand());
  commands.push_back(NewShowCommand());
  commands.push_back(NewMakeCommand());
  return commands;
}

void NoteWindowChanges(const RepeaterSettings& taken, Output& output) {
  for (const std::string& line : WindowChanges(taken)) output.Note(line);
}

void NoteMorsePauses(const RepeaterSettings& sent, Output& output) {
  if (const std::optional<std::string> note = MorsePauseNote(sent.indicativo)) output.Note(*note);
}

}  // namespace ventrel::cli
