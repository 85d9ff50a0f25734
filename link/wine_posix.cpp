#include "link/wine_posix.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "link/cmdline.h"
#include "link/run_policy.h"
#include "link/runner.h"
#include "link/tools.h"
#include "link/windows_program.h"

namespace ventrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Making a prefix took 10 s on an idle machine and 30 s on a busy one.
constexpr std::chrono::seconds kPrepareLimit{180};
constexpr std::chrono::seconds kVersionLimit{20};
constexpr std::chrono::seconds kServerEndLimit{10};
// In the prefix, once made: the `wine --version` of the Wine that made it. Another Wine updates
// the prefix at its first start, and says so on standard error: that is done beforehand too.
constexpr const char* kReadyMark = ".ventrel-pronto";

std::string FindWine() { return posix::FindProgram("wine", ProgramSearch::SystemPath, {}); }

// The caller's environment with the prefix set, Wine's debug channels off, and neither Mono nor
// Gecko asked for (the tools need neither, and Wine's offer to install them waits for a click).
// Whatever else chose a prefix or its kind is left out: the prefix is Ventrel's.
std::vector<std::string> Environment(const fs::path& prefix) {
  std::vector<std::string> environment;
  for (std::string& entry : posix::CallerEnvironment()) {
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "WINEPREFIX" && name != "WINEDEBUG" && name != "WINEDLLOVERRIDES" &&
        name != "WINEARCH")
      environment.push_back(std::move(entry));
  }
  environment.push_back("WINEPREFIX=" + prefix.string());
  environment.push_back("WINEDEBUG=-all");
  environment.push_back("WINEDLLOVERRIDES=mscoree,mshtml=");
  return environment;
}

// `wine <program> <arguments>`: Wine gives the program its arguments quoted as Windows' C runtime
// reads them back, so it sees what it would see on Windows.
posix::Command ThroughWine(const std::string& wine, const fs::path& prefix,
                           const std::string& program, const std::vector<std::string>& args) {
  std::error_code error;
  fs::path whole = fs::absolute(program, error);
  if (error) whole = program;
  std::vector<std::string> argv{wine, whole.lexically_normal().string()};
  if (!args.empty()) argv.insert(argv.end(), std::next(args.begin()), args.end());
  return {wine, std::move(argv), Environment(prefix)};
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find_first_of("\r\n"));
  return line.size() > 200 ? line.substr(0, 200) : line;
}

bool StartsWithNoCase(const std::string& text, const std::string& start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// A process of ours that runs in the prefix and is neither Wine's server nor one of Wine's own
// programs (which Wine names by their path in its system folder), nor in `group`.
bool UserProgramRunsIn(const fs::path& prefix, int group) {
  const std::string mark = "WINEPREFIX=" + prefix.string();
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), ::isdigit)) continue;
    if (std::stol(pid) == ::getpid()) continue;
    // Readable for our own processes only; a process that has ended has none.
    const std::string environment = ReadWhole(entry.path() / "environ");
    std::string_view rest(environment);
    bool inPrefix = false;
    while (!rest.empty() && !inPrefix) {
      const std::size_t end = std::min(rest.find('\0'), rest.size());
      inPrefix = rest.substr(0, end) == mark;
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (!inPrefix) continue;
    const std::string stat = ReadWhole(entry.path() / "stat");
    // pid (comm) state ppid pgrp ...: the fields after the command's closing parenthesis.
    std::istringstream fields(stat.substr(std::min(stat.rfind(')') + 1, stat.size())));
    std::string state;
    int parent = 0, itsGroup = 0;
    fields >> state >> parent >> itsGroup;
    if (itsGroup == group || state == "Z") continue;
    const std::string command = ReadWhole(entry.path() / "cmdline");
    const std::string name = FirstLine(ReadWhole(entry.path() / "comm"));
    if (StartsWithNoCase(command, "C:\\windows\\") || name.rfind("wineserver", 0) == 0) continue;
    return true;
  }
  return false;
}

// After a tool ended by force: the prefix's server ends, and with it Wine's services and whatever
// of the tool's left its group, unless the prefix still serves a program of the user's.
void EndIdlePrefix(const fs::path& prefix, const std::vector<std::string>& environment, int group) {
  if (UserProgramRunsIn(prefix, group)) return;
  const std::string server = posix::FindProgram("wineserver", ProgramSearch::SystemPath, {});
  if (server.empty()) return;
  RunTool(
      [&] {
        return posix::StartCommand({server, {server, "-k"}, environment});
      },
      kServerEndLimit, nullptr);
}

// A run's result for a prefix that could not be made.
RunResult PrefixNotMade(const fs::path& prefix, std::string reason) {
  RunResult result;
  result.startMessage = WinePrefixFailureMessage(prefix, reason);
  result.startFailure = std::move(reason);
  return result;
}

std::string WhyNotMade(const RunResult& made) {
  if (!made.started)
    return made.startFailure.empty() ? "o Wine não pôde ser executado" : made.startFailure;
  if (made.timedOut)
    return "o Wine não terminou em " + std::to_string(kPrepareLimit.count()) + " segundos";
  std::string reason = "o Wine terminou com o código " + std::to_string(made.exitCode);
  if (made.signal != 0) reason = "o Wine foi encerrado pelo sinal " + std::to_string(made.signal);
  if (const std::string said = FirstLine(made.output); !said.empty()) reason += " (" + said + ")";
  return reason;
}

}  // namespace

std::unique_ptr<process::Tool> wine::StartTool(const std::string& name, const std::string& program,
                                               std::vector<std::string> args) {
  const std::string wine = FindWine();
  if (wine.empty()) throw process::NotStarted("", NeedsWineMessage(name));
  const std::optional<fs::path> prefix = WinePrefixFolder();
  if (!prefix) {
    const std::string reason = "sem pasta pessoal (HOME)";
    throw process::NotStarted(reason, WinePrefixFailureMessage("wine", reason));
  }
  posix::Command command = ThroughWine(wine, *prefix, program, args);
  return posix::StartCommand(command,
                             [prefix = *prefix, environment = command.environment](int group) {
                               EndIdlePrefix(prefix, environment, group);
                             });
}

std::optional<posix::Command> wine::LaunchCommand(const std::string& program,
                                                  const std::vector<std::string>& args) {
  const std::string wine = FindWine();
  const std::optional<fs::path> prefix = WinePrefixFolder();
  if (wine.empty() || !prefix) return std::nullopt;
  return ThroughWine(wine, *prefix, program, args);
}

std::optional<RunResult> PrepareToRun(const ToolRequest& request, const Interruption* interruption,
                                      const StepNotice& notice) {
  if (request.search != ProgramSearch::Companion) return std::nullopt;
  const std::vector<std::string> args =
      SplitCommandLine(BuildToolCommandLine(request.executable, request.arguments));
  if (args.empty()) return std::nullopt;
  const std::string program =
      posix::FindProgram(args[0], request.search, posix::CompanionDirectories());
  // Without Wine or a prefix folder the tool's start says what is missing.
  const std::string wine = FindWine();
  const std::optional<fs::path> prefix = WinePrefixFolder();
  if (program.empty() || !IsWindowsProgram(program) || wine.empty() || !prefix) return std::nullopt;
  const std::vector<std::string> environment = Environment(*prefix);
  const auto runWine = [&](std::vector<std::string> arguments, std::chrono::milliseconds limit) {
    arguments.insert(arguments.begin(), wine);
    return RunTool(
        [&] {
          return posix::StartCommand({wine, arguments, environment});
        },
        limit, interruption);
  };

  const RunResult version = runWine({"--version"}, kVersionLimit);
  if (version.interrupted) return version;
  const std::string wineVersion = version.output.empty() ? std::string("wine\n") : version.output;
  const fs::path mark = *prefix / kReadyMark;
  if (ReadWhole(mark) == wineVersion) return std::nullopt;

  std::error_code error;
  fs::create_directories(prefix->parent_path(), error);
  fs::remove(mark, error);
  if (notice) notice(kWinePreparingNotice);
  RunResult made = runWine({"wineboot", "--init"}, kPrepareLimit);
  if (notice) notice("");
  if (made.interrupted) return made;
  if (!made.started || made.timedOut || made.exitCode != 0 || made.signal != 0)
    return PrefixNotMade(*prefix, WhyNotMade(made));
  std::ofstream(mark, std::ios::binary | std::ios::trunc) << wineVersion;
  return std::nullopt;
}

}  // namespace ventrel
