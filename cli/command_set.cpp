#include <string>

#include "cli/board_session.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/window_values.h"
#include "link/board.h"

namespace ventrel::cli {

namespace {

// set: changes only the given values on the board and checks that it holds them.
class SetCommand final : public Command {
 public:
  SetCommand()
      : Command("set",
                "Lê a placa, muda só os valores dados, grava o resultado e lê a placa de novo para "
                "conferir. Uma placa cujo firmware não permite ler não recebe nada.",
                {"set [opções de valor] [--tools PASTA]"}) {}

  void Run(ToolRunner& runner, Output& output) override {
    const ValueOptions values = values_.Given();
    if (!values.Any()) UsageError("set: falta uma opção de valor; nada foi gravado.");
    // A refused value reaches no board.
    SettingsFromOptions(values);

    BoardSession board(runner, tools_.Folder());
    RepeaterSettings taken;
    try {
      taken = board.Read();
    } catch (const Failure& failure) {
      throw Failure(failure.code(), std::string(failure.what()) + " Nada foi gravado.");
    }
    NoteWindowChanges(taken, output);
    const RepeaterSettings settings = SettingsFromOptions(values, AsWindowHoldsThem(taken));
    NoteMorsePauses(settings, output);

    board.Write(settings);
    output.out += std::string(kWrittenMessage) + "\n";
    board.Verify(settings);
    output.out += std::string(kVerifiedMessage) + "\n";
  }

 protected:
  void Define(CLI::App& parser) override {
    values_.AddTo(parser);
    tools_.AddTo(parser);
  }

  std::string OptionsHelp() const override {
    return ValueOptionsHelp() +
           HelpOption("--tools PASTA",
                      "a pasta com send.exe, receive.exe e reaper.exe (padrão: a pasta atual).");
  }

 private:
  ValueOptionTexts values_;
  ToolsOption tools_;
};

}  // namespace

std::unique_ptr<Command> NewSetCommand() { return std::make_unique<SetCommand>(); }

}  // namespace ventrel::cli
