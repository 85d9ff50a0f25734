// The show command: its declaration (help, manual page), then what it does.
#include <string>

#include "cli/command.h"
#include "cli/help.h"
#include "cli/settings_files.h"
#include "cli/settings_text.h"
#include "cli/window_changes.h"

namespace ventrel::cli {

CommandDeclaration ShowDeclaration() {
  return {
      .name = "show",
      .summary = "mostra os valores de um arquivo de configuração.",
      .description =
          "Mostra os nove valores de um arquivo de configuração como estão nele, um por "
          "linha com o rótulo da janela, ou em JSON.",
      .operand = Operand{"ARQUIVO", "o arquivo de configuração; \"-\" lê a entrada padrão."},
      .valueOptions = false,
      .options = {{&kJsonOption, false}},
      .synopses = {kOperandSynopsis},
      .examples = {{"Mostra os valores de um arquivo:", "show repetidora.rpcfg"},
                   {"Os mesmos valores em JSON, para outro programa:",
                    "show --json repetidora.rpcfg"}},
  };
}

// show: a settings file's values, as the window's Load reads them.
void RunShow(const Invocation& command, ToolRunner&, Output& output) {
  const std::optional<std::string> file = command.GivenOperand();
  if (!file) command.UsageError("show: falta o arquivo de configuração.");
  const RepeaterSettings settings = LoadSettingsFile(*file);
  NoteWindowChanges(settings, output);
  output.Print(command.Switched(kJsonOption) ? SettingsJson(settings) : SettingsText(settings));
}

}  // namespace ventrel::cli
