#include <string>

#include "cli/board_session.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/report.h"
#include "cli/settings_files.h"
#include "cli/window_values.h"

namespace ventrel::cli {

namespace {

// read: the board's values, as "Ler Configurações" gets them.
class ReadCommand final : public Command {
 public:
  ReadCommand()
      : Command({
            .name = "read",
            .summary = "lê a placa e mostra os seus valores.",
            .description =
                "Lê as configurações da placa e mostra os nove valores como a placa os deu; com "
                "--save guarda-os também num arquivo, como a janela os salvaria.",
            .operand = std::nullopt,
            .valueOptions = false,
            .options = {{&kSaveOption, false}, {&kJsonOption, false}, {&kToolsOption, false}},
            .synopses = {kBareSynopsis},
            .examples = {{"Mostra os valores da placa:", "read"},
                         {"Salva-os num arquivo e mostra-os em JSON:",
                          "read --json --save copia.rpcfg"},
                         {"Com as ferramentas da placa em outra pasta:", "read --tools ../placa"}},
        }) {}

  void Run(ToolRunner& runner, Output& output) override {
    const std::optional<std::string> save = Given(kSaveOption);
    const bool json = Switched(kJsonOption);
    const bool saveToOutput = save && *save == kStandardStream;
    if (saveToOutput && json)
      UsageError("read: --save - e --json escreveriam os dois na saída padrão.");

    const RepeaterSettings settings = BoardSession(runner, ToolFolder(), output).Read().settings;
    NoteWindowChanges(settings, output);
    // Saved as the window would save them after the read; printed as the board gave them, and
    // only once the file is there.
    const std::string saved = save ? SaveSettingsFile(AsWindowHoldsThem(settings), *save) : "";
    if (!saveToOutput) output.Print(json ? SettingsJson(settings) : SettingsText(settings));
    // With --json standard output holds the JSON alone.
    if (json)
      NoteLines(saved, output);
    else
      output.Print(saved);
  }
};

}  // namespace

std::unique_ptr<Command> NewReadCommand() { return std::make_unique<ReadCommand>(); }

}  // namespace ventrel::cli
