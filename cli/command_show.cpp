// The show command: what it does (its texts are in command_list.cpp).
#include <string>

#include "cli/command.h"
#include "cli/help.h"
#include "cli/settings_files.h"
#include "cli/settings_text.h"
#include "cli/window_changes.h"

namespace ventrel::cli {

// show: a settings file's values, as the window's Load reads them.
void RunShow(const Invocation& command, ToolRunner&, Output& output) {
  const std::optional<std::string> file = command.GivenOperand();
  if (!file) command.UsageError("show: falta o arquivo de configuração.");
  const RepeaterSettings settings = LoadSettingsFile(*file);
  NoteWindowChanges(settings, output);
  output.Print(command.Switched(kJsonOption) ? SettingsJson(settings) : SettingsText(settings));
}

}  // namespace ventrel::cli
