#include <string>

#include "cli/commands.h"
#include "cli/help.h"
#include "cli/settings_files.h"

namespace ventrel::cli {

namespace {

// make: a settings file from the value options, byte for byte what the window's Save writes.
class MakeCommand final : public Command {
 public:
  MakeCommand()
      : Command({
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
        }) {}

  void Run(ToolRunner&, Output& output) override {
    const RepeaterSettings settings = SettingsFromOptions(GivenValues());
    const std::optional<std::string> file = Given(kOutputOption);
    if (!file) UsageError("make: falta -o ARQUIVO.");
    NoteMorsePauses(settings, output);
    const SaveReport saved = SaveSettingsFile(settings, *file);
    if (!saved.note.empty()) output.Note(saved.note);
    output.Print(saved.print);
  }
};

}  // namespace

std::unique_ptr<Command> NewMakeCommand() { return std::make_unique<MakeCommand>(); }

}  // namespace ventrel::cli
