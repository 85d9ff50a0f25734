// The write command: what it does (its texts are in command_list.cpp).
#include <string>

#include "cli/board_session.h"
#include "cli/command.h"
#include "cli/help.h"
#include "cli/settings_files.h"
#include "cli/window_changes.h"
#include "codec/frames.h"
#include "codec/values.h"
#include "link/board.h"

namespace ventrel::cli {

// write: a settings file or the value options to the board, as "Gravar Configurações" does.
void RunWrite(const Invocation& command, ToolRunner& runner, Output& output) {
  const ValueOptions values = command.GivenValues();
  const std::optional<std::string> file = command.GivenOperand();
  if (file && values.Any())
    command.UsageError("write: dê um arquivo ou opções de valor, não os dois.");
  if (!file && !values.Any())
    command.UsageError(
        "write: falta o arquivo de configuração ou uma opção de valor; nada foi gravado.");

  RepeaterSettings settings;
  if (file) {
    // What the window holds after loading the file.
    const RepeaterSettings taken = LoadSettingsFile(*file);
    NoteWindowChanges(taken, output);
    settings = AsWindowHoldsThem(taken);
  } else {
    settings = SettingsFromOptions(values);
  }
  NoteMorsePauses(settings, output);

  const std::string frame = BuildWriteFrame(settings);
  BoardSession board(runner, command.ToolFolder(), output);
  board.Write(frame);
  output.BoardChanged();
  output.Print(std::string(kWrittenMessage) + "\n");
  if (command.Switched(kVerifyOption)) {
    board.Verify(frame);
    output.Print(std::string(kVerifiedMessage) + "\n");
  }
}

}  // namespace ventrel::cli
