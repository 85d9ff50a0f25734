#include <string>

#include "cli/board_session.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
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
    const bool saveToOutput = save && SavesToStandardOutput(*save);
    if (saveToOutput && json_)
      UsageError("read: --save " + Printable(*save) +
                 " e --json escreveriam os dois na saída padrão.");

    const RepeaterSettings settings = BoardSession(runner, tools_.Folder(), output).Read().settings;
    NoteWindowChanges(settings, output);
    const std::string values = json_ ? SettingsJson(settings) : SettingsText(settings);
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
    output.Print(saved.print);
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
