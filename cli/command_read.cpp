#include <string>

#include "cli/board_session.h"
#include "cli/command_options.h"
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
      : Command("read",
                "Lê as configurações da placa e mostra os nove valores como a placa os deu.",
                {"read [--save ARQUIVO.rpcfg] [--json] [--tools PASTA]"}) {}

  void Run(ToolRunner& runner, Output& output) override {
    const std::optional<std::string> save = save_.Given();
    const bool saveToOutput = save && *save == kStandardStream;
    if (saveToOutput && json_)
      UsageError("read: --save - e --json escreveriam os dois na saída padrão.");

    const RepeaterSettings settings = BoardSession(runner, tools_.Folder(), output).Read().settings;
    NoteWindowChanges(settings, output);
    // Saved as the window would save them after the read; printed as the board gave them, and
    // only once the file is there.
    const std::string saved = save ? SaveSettingsFile(AsWindowHoldsThem(settings), *save) : "";
    if (!saveToOutput) output.Print(json_ ? SettingsJson(settings) : SettingsText(settings));
    output.Print(saved);
  }

 protected:
  void Define(CLI::App& parser) override {
    save_.option = parser.add_option("--save", save_.text);
    parser.add_flag("--json", json_);
    tools_.AddTo(parser);
  }

  std::string OptionsHelp() const override {
    return HelpOption("--save ARQUIVO",
                      "salva também os valores lidos num arquivo de configuração, como a janela o "
                      "salvaria; \"-\" escreve só o arquivo na saída padrão.") +
           HelpOption("--json",
                      "mostra os valores como um objeto JSON com os campos de "
                      "RepeaterSettings.") +
           HelpOption("--tools PASTA",
                      "a pasta com send.exe, receive.exe e reaper.exe (padrão: a pasta atual).");
  }

 private:
  TextOption save_;
  bool json_ = false;
  ToolsOption tools_;
};

}  // namespace

std::unique_ptr<Command> NewReadCommand() { return std::make_unique<ReadCommand>(); }

}  // namespace ventrel::cli
