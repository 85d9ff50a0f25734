#include "cli/app.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/report.h"
#include "cli/tool_folder.h"
#include "cli/value_options.h"

namespace ventrel::cli {

namespace {

constexpr const char* kSeeHelp = " Veja ventrel-cli --help.";

// An option's text, and whether it was given.
struct TextOption {
  std::string text;
  CLI::Option* option = nullptr;

  std::optional<std::string> Given() const {
    return option->count() > 0 ? std::optional<std::string>(text) : std::nullopt;
  }
};

struct ValueOptionTexts {
  TextOption beacon, callsign, interval, tone, speed, beep, tot, rotating, tail;

  void AddTo(CLI::App& command) {
    beacon.option = command.add_option("--beacon", beacon.text);
    callsign.option = command.add_option("--callsign", callsign.text);
    interval.option = command.add_option("--interval", interval.text);
    tone.option = command.add_option("--tone", tone.text);
    speed.option = command.add_option("--speed", speed.text);
    beep.option = command.add_option("--beep", beep.text);
    tot.option = command.add_option("--tot", tot.text);
    rotating.option = command.add_option("--rotating", rotating.text);
    tail.option = command.add_option("--tail", tail.text);
  }

  ValueOptions Given() const {
    return {beacon.Given(), callsign.Given(), interval.Given(), tone.Given(), speed.Given(),
            beep.Given(),   tot.Given(),      rotating.Given(), tail.Given()};
  }
};

// Everything the command line can hold; filled by the parser.
struct CommandLine {
  CLI::App app{"", "ventrel-cli"};
  CLI::App* write = nullptr;
  CLI::App* read = nullptr;
  CLI::App* show = nullptr;
  CLI::App* make = nullptr;

  TextOption writeFile;
  TextOption showFile;
  std::string tools;  // write, read
  TextOption save;    // read
  TextOption output;  // make
  bool json = false;  // read, show
  ValueOptionTexts writeValues, makeValues;

  CommandLine() {
    app.formatter_fn(
        [](const CLI::App*, const std::string&, CLI::AppFormatMode) { return HelpText(); });
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", std::string("ventrel-cli ") + VENTREL_VERSION);
    app.require_subcommand(0, 1);
    app.allow_extras();  // refused by RefuseExtras, with the program's own words

    write = app.add_subcommand("write");
    writeFile.option = write->add_option("file", writeFile.text);
    write->add_option("--tools", tools);
    writeValues.AddTo(*write);

    read = app.add_subcommand("read");
    save.option = read->add_option("--save", save.text);
    read->add_flag("--json", json);
    read->add_option("--tools", tools);

    show = app.add_subcommand("show");
    showFile.option = show->add_option("file", showFile.text);
    show->add_flag("--json", json);

    make = app.add_subcommand("make");
    makeValues.AddTo(*make);
    output.option = make->add_option("-o,--output", output.text);
  }

  std::filesystem::path Tools() const {
    return tools.empty() ? std::filesystem::path(".") : PathFromUtf8(tools);
  }
};

[[noreturn]] void Usage(const std::string& message) {
  throw Failure(ExitCode::kUsage, message + kSeeHelp);
}

// The parser's own messages are English; these say the same in the program's language.
std::string ParseErrorMessage(const CLI::ParseError& error) {
  const std::string what = error.what();
  const std::string option = what.substr(0, what.find(':'));
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (what.find("missing") != std::string::npos) return option + ": falta o valor." + kSeeHelp;
    if (what.find("At Most") != std::string::npos)
      return option + ": dado mais de uma vez." + kSeeHelp;
  }
  return "Uso incorreto (" + what + ")." + kSeeHelp;
}

// Arguments that no command or option takes, in the order given.
void RefuseExtras(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining(true);
  if (extras.empty()) return;
  std::string list;
  for (const std::string& extra : extras) list += (list.empty() ? "" : " ") + extra;
  Usage((extras.size() > 1 ? "Argumentos inesperados: " : "Argumento inesperado: ") + list + ".");
}

std::string Dispatch(CommandLine& line, ToolRunner& runner) {
  if (line.write->parsed()) {
    const ValueOptions values = line.writeValues.Given();
    if (const std::optional<std::string> file = line.writeFile.Given()) {
      if (values.Any()) Usage("write: dê um arquivo ou opções de valor, não os dois.");
      return WriteFileToBoard(runner, line.Tools(), PathFromUtf8(*file));
    }
    return WriteSettingsToBoard(runner, line.Tools(), SettingsFromOptions(values));
  }
  if (line.read->parsed()) {
    std::optional<std::filesystem::path> save;
    if (const std::optional<std::string> name = line.save.Given()) save = PathFromUtf8(*name);
    return ReadBoard(runner, line.Tools(), save, line.json);
  }
  if (line.show->parsed()) {
    const std::optional<std::string> file = line.showFile.Given();
    if (!file) Usage("show: falta o arquivo de configuração.");
    return ShowFile(PathFromUtf8(*file), line.json);
  }
  if (line.make->parsed()) {
    const RepeaterSettings settings = SettingsFromOptions(line.makeValues.Given());
    const std::optional<std::string> file = line.output.Given();
    if (!file) Usage("make: falta -o ARQUIVO.rpcfg.");
    return MakeFile(settings, PathFromUtf8(*file));
  }
  Usage("Falta o comando: write, read, show ou make.");
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& arguments, ToolRunner& runner) {
  CliResult result;
  try {
    CommandLine line;
    std::vector<const char*> argv;
    if (arguments.empty()) argv.push_back("ventrel-cli");
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
      line.app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
      result.out = HelpText();
      return result;
    } catch (const CLI::CallForVersion& version) {
      result.out = std::string(version.what()) + "\n";
      return result;
    } catch (const CLI::ParseError& error) {
      throw Failure(ExitCode::kUsage, ParseErrorMessage(error));
    }
    RefuseExtras(line.app);
    result.out = Dispatch(line, runner);
  } catch (const Failure& failure) {
    result.exitCode = static_cast<int>(failure.code());
    result.err = std::string(failure.what()) + "\n";
  } catch (const std::exception& error) {
    // Nothing the commands expect (the working directory gone, no memory): a failed run.
    result.exitCode = static_cast<int>(ExitCode::kBoard);
    result.err = OneLine(error.what()) + "\n";
  }
  return result;
}

}  // namespace ventrel::cli
