// The read command: what it does (its texts are in command_list.cpp).
#include <algorithm>
#include <string>
#include <string_view>

#include "cli/board_session.h"
#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/settings_files.h"
#include "cli/settings_text.h"
#include "cli/window_changes.h"
#include "codec/values.h"

namespace ventrel::cli {

namespace {

// Each line of `text` on standard error.
void NoteLines(std::string_view text, Output& output) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    output.Step(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

// read: the board's values, as "Ler Configurações" gets them.
void RunRead(const Invocation& command, ToolRunner& runner, Output& output) {
  const std::optional<std::string> save = command.Given(kSaveOption);
  const bool json = command.Switched(kJsonOption);
  const bool saveToOutput = save && SavesToStandardOutput(*save);
  if (saveToOutput && json)
    command.UsageError("read: --save " + PrintablePath(*save) +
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
