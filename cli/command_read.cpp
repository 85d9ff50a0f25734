#include <string>

#include "cli/board_session.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/report.h"
#include "cli/settings_files.h"
#include "codec/values.h"

namespace ventrel::cli {

// read: the board's values, as "Ler Configurações" gets them.
void RunRead(const Command& command, ToolRunner& runner, Output& output) {
  const std::optional<std::string> save = command.Given(kSaveOption);
  const bool json = command.Switched(kJsonOption);
  const bool saveToOutput = save && SavesToStandardOutput(*save);
  if (saveToOutput && json)
    command.UsageError("read: --save " + Printable(*save) +
                       " e --json escreveriam os dois na saída padrão.");

  const RepeaterSettings settings =
      BoardSession(runner, command.ToolFolder(), output).Read().settings;
  NoteWindowChanges(settings, output);
  const std::string values = json ? SettingsJson(settings) : SettingsText(settings);
  if (!save) {
    output.Print(values);
    return;
  }
  // Saved as the window would save them after the read; printed as the board gave them once
  // the file is there, and shown even when it could not be saved, before the error.
  SaveReport saved;
  try {
    saved = SaveSettingsFile(AsWindowHoldsThem(settings), *save);
  } catch (const Failure&) {
    output.Print(values);
    throw;
  }
  if (!saved.note.empty()) output.Note(saved.note);
  if (!saveToOutput) output.Print(values);
  // With --json standard output holds the JSON alone.
  if (json)
    NoteLines(saved.print, output);
  else
    output.Print(saved.print);
}

}  // namespace ventrel::cli
