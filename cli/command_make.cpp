// The make command: what it does (its texts are in command_list.cpp).
#include <string>

#include "cli/command.h"
#include "cli/help.h"
#include "cli/settings_files.h"
#include "cli/window_changes.h"

namespace ventrel::cli {

// make: a settings file from the value options, byte for byte what the window's Save writes.
void RunMake(const Invocation& command, ToolRunner&, Output& output) {
  const RepeaterSettings settings = SettingsFromOptions(command.GivenValues());
  const std::optional<std::string> file = command.Given(kOutputOption);
  if (!file) command.UsageError("make: falta -o ARQUIVO.");
  NoteMorsePauses(settings, output);
  const SaveReport saved = SaveSettingsFile(settings, *file);
  if (!saved.note.empty()) output.Note(saved.note);
  output.Print(saved.print);
}

}  // namespace ventrel::cli
