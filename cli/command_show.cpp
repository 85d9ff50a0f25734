#include <string>

#include "cli/commands.h"
#include "cli/help.h"
#include "cli/report.h"
#include "cli/settings_files.h"

namespace ventrel::cli {

namespace {

// show: a settings file's values, as the window's Load reads them.
class ShowCommand final : public Command {
 public:
  ShowCommand()
      : Command({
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
        }) {}

  void Run(ToolRunner&, Output& output) override {
    const std::optional<std::string> file = GivenOperand();
    if (!file) UsageError("show: falta o arquivo de configuração.");
    const RepeaterSettings settings = LoadSettingsFile(*file);
    NoteWindowChanges(settings, output);
    output.Print(Switched(kJsonOption) ? SettingsJson(settings) : SettingsText(settings));
  }
};

}  // namespace

std::unique_ptr<Command> NewShowCommand() { return std::make_unique<ShowCommand>(); }

}  // namespace ventrel::cli
