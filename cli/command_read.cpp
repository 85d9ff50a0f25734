#include <string>

#include "cli/board_session.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/report.h"
#include "cli/settings_files.h"
#include "codec/values.h"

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
    const bool saveToOutput = save && SavesToStandardOutput(*save);
    if (saveToOutput && json)
      UsageError("read: --save " + Printable(*save) +
                 " e --json escreveriam os dois na saída padrão.");

    const RepeaterSettings settings = BoardSession(runner, ToolFolder(), output).Read().settings;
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
};

}  // namespace

std::unique_ptr<Command> NewReadCommand() { return std::make_unique<ReadCommand>(); }

}  // namespace ventrel::cli
