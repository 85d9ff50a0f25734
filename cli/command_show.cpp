#include <string>

#include "cli/command_options.h"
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
      : Command("show", "Mostra os nove valores de um arquivo de configuração como estão nele.",
                {"show ARQUIVO.rpcfg [--json]"}) {}

  void Run(ToolRunner&, Output& output) override {
    const std::optional<std::string> file = file_.Given();
    if (!file) UsageError("show: falta o arquivo de configuração.");
    const RepeaterSettings settings = LoadSettingsFile(*file);
    NoteWindowChanges(settings, output);
    output.Print(json_ ? SettingsJson(settings) : SettingsText(settings));
  }

 protected:
  void Define(CLI::App& parser) override {
    file_.option = parser.add_option("file", file_.text);
    parser.add_flag("--json", json_);
  }

  std::string OptionsHelp() const override {
    return HelpOption("ARQUIVO", "o arquivo de configuração; \"-\" lê a entrada padrão.") +
           HelpOption("--json",
                      "mostra os valores como um objeto JSON com os campos de "
                      "RepeaterSettings.");
  }

 private:
  TextOption file_;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> NewShowCommand() { return std::make_unique<ShowCommand>(); }

}  // namespace ventrel::cli
