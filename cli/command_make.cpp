#include <string>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/settings_files.h"

namespace ventrel::cli {

namespace {

// make: a settings file from the value options, byte for byte what the window's Save writes.
class MakeCommand final : public Command {
 public:
  MakeCommand()
      : Command("make",
                "Cria um arquivo de configuração com as opções de valor, como \"Salvar Config em "
                "Arquivo\". As opções omitidas ficam com o padrão da janela.",
                {"make [opções de valor] -o ARQUIVO.rpcfg"}) {}

  void Run(ToolRunner&, Output& output) override {
    const RepeaterSettings settings = SettingsFromOptions(values_.Given());
    const std::optional<std::string> file = output_.Given();
    if (!file) UsageError("make: falta -o ARQUIVO.rpcfg.");
    NoteMorsePauses(settings, output);
    const SaveReport saved = SaveSettingsFile(settings, *file);
    if (!saved.note.empty()) output.Note(saved.note);
    output.Print(saved.print);
  }

 protected:
  void Define(CLI::App& parser) override {
    values_.AddTo(parser);
    output_.option = parser.add_option("-o,--output", output_.text);
  }

  std::string OptionsHelp() const override {
    return ValueOptionsHelp() +
           HelpOption("-o ARQUIVO",
                      "o arquivo de configuração a criar; \"-\" escreve na saída padrão.");
  }

 private:
  ValueOptionTexts values_;
  TextOption output_;
};

}  // namespace

std::unique_ptr<Command> NewMakeCommand() { return std::make_unique<MakeCommand>(); }

}  // namespace ventrel::cli
