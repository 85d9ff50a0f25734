#include <string>

#include "cli/board_session.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/settings_files.h"
#include "cli/window_values.h"
#include "codec/frames.h"
#include "link/board.h"

namespace ventrel::cli {

namespace {

// write: a settings file or the value options to the board, as "Gravar Configurações" does.
class WriteCommand final : public Command {
 public:
  WriteCommand()
      : Command("write",
                "Grava na placa as configurações de um arquivo (\"-\": a entrada padrão) ou das "
                "opções de valor, como \"Gravar Configurações\". Sem arquivo e sem opção de valor "
                "nada é gravado. As opções omitidas ficam com o padrão da janela; para mudar só "
                "alguns valores, use set.",
                {"write ARQUIVO.rpcfg [--verify] [--tools PASTA]",
                 "write [opções de valor] [--verify] [--tools PASTA]"}) {}

  void Run(ToolRunner& runner, Output& output) override {
    const ValueOptions values = values_.Given();
    const std::optional<std::string> file = file_.Given();
    if (file && values.Any()) UsageError("write: dê um arquivo ou opções de valor, não os dois.");
    if (!file && !values.Any())
      UsageError("write: falta o arquivo de configuração ou uma opção de valor; nada foi gravado.");

    RepeaterSettings settings;
    if (file) {
      // What the window holds after loading the file.
      const RepeaterSettings taken = LoadSettingsFile(*file);
      NoteWindowChanges(taken, output);
      settings = AsWindowHoldsThem(taken);
    } else {
      settings = SettingsFromOptions(values);
    }
    NoteMorsePauses(settings, output);

    const std::string frame = BuildWriteFrame(settings);
    BoardSession board(runner, tools_.Folder(), output);
    board.Write(frame);
    output.Print(std::string(kWrittenMessage) + "\n");
    if (verify_) {
      board.Verify(frame);
      output.Print(std::string(kVerifiedMessage) + "\n");
    }
  }

 protected:
  void Define(CLI::App& parser) override {
    file_.option = parser.add_option("file", file_.text);
    values_.AddTo(parser);
    parser.add_flag("--verify", verify_);
    tools_.AddTo(parser);
  }

  std::string OptionsHelp() const override {
    return HelpOption("ARQUIVO", "o arquivo de configuração a gravar; \"-\" lê a entrada padrão.") +
           ValueOptionsHelp() +
           HelpOption("--verify",
                      "lê a placa depois de gravar e confere se ela tem os valores "
                      "gravados (cerca de um segundo a mais).") +
           HelpOption("--tools PASTA",
                      "a pasta com send.exe, receive.exe e reaper.exe (padrão: a pasta atual).");
  }

 private:
  TextOption file_;
  ValueOptionTexts values_;
  ToolsOption tools_;
  bool verify_ = false;
};

}  // namespace

std::unique_ptr<Command> NewWriteCommand() { return std::make_unique<WriteCommand>(); }

}  // namespace ventrel::cli
