// The make command: its declaration (help, manual page), then what it does.
#include <string>

#include "cli/command.h"
#include "cli/help.h"
#include "cli/settings_files.h"
#include "cli/window_changes.h"

namespace ventrel::cli {

CommandDeclaration MakeDeclaration() {
  return {
      .name = "make",
      .summary = "cria um arquivo de configuração com as opções de valor.",
      .description =
          "Cria um arquivo de configuração com as opções de valor, byte a byte o que "
          "\"Salvar Config em Arquivo\" grava. As opções omitidas ficam com o padrão da "
          "janela.",
      .operand = std::nullopt,
      .valueOptions = true,
      .options = {{&kOutputOption, true}},
      .synopses = {kValuesSynopsis},
      .examples = {{"Cria um arquivo com o beacon ligado e o indicativo:",
                    "make --beacon on --callsign PY2XYZ -o repetidora.rpcfg"},
                   {"Escolhe da lista pelo texto, entre aspas por causa do espaço:",
                    "make --speed Lenta --tone \"1.000 Hz\" -o lenta.rpcfg"}},
  };
}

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
