#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ventrel {

// Names of the companion tools; the same on every system, since they are the interface.
inline constexpr const char* kSendTool = "send.exe";
inline constexpr const char* kReceiveTool = "receive.exe";
inline constexpr const char* kReaperTool = "reaper.exe";
inline constexpr const char* kReaperFile = "\"reaper.exe\"";
inline constexpr const char* kMonitorFile = "\"monitor.exe\"";
inline constexpr const char* kDriverInstallerFile = "\"drivers/install.exe\"";

// "Erro: Arquivo <name> não foi encontrado!"
std::string MissingFileMessage(const std::string& name);
// MissingFileMessage(name) as its first line, then the folders it was looked for in and what to
// do: copy the board maker's tools there.
std::string MissingFileReport(const std::string& name,
                              const std::vector<std::filesystem::path>& folders);
// The folder as the user finds it: absolute, without "." or a trailing separator, UTF-8.
std::string ShownFolder(const std::filesystem::path& folder);
// "Procurado em: <folder>; <folder>", each folder shown whole.
std::string SearchedFoldersText(const std::vector<std::filesystem::path>& folders);
// "Erro: não foi possível executar <name>: <reason>", for a tool that is there but did not start.
std::string StartFailureMessage(const std::string& name, const std::string& reason);
// "<name> é um programa do Windows; instale o Wine para usá-lo (sudo apt install wine)."
std::string NeedsWineMessage(const std::string& name);
// For a program file without the permission to run: says so, and the command that gives it.
std::string NotExecutableMessage(const std::string& name, const std::filesystem::path& file);
// Told while Wine makes its prefix for the Windows tools, the first time one runs.
inline constexpr const char* kWinePreparingNotice =
    "Preparando o Wine para as ferramentas do Windows (só desta vez; pode levar um minuto)...";
// For a prefix Wine could not make: the folder, and the reason.
std::string WinePrefixFailureMessage(const std::filesystem::path& prefix,
                                     const std::string& reason);

enum class ShowCommand { Hide = 0, ShowNormal = 1 };

// Where a bare program name is looked for outside Windows, whose own search is kept as it is.
// Companion tools: the program's directory, the working directory, then PATH. System programs:
// PATH only, so a file of their name beside us never runs in their place.
enum class ProgramSearch { Companion, SystemPath };

struct ToolRequest {
  std::string executable;
  std::vector<std::string> arguments;
  ProgramSearch search = ProgramSearch::Companion;
};

struct LaunchRequest {
  std::string file;
  std::string parameters;
  ShowCommand show = ShowCommand::ShowNormal;
  ProgramSearch search = ProgramSearch::Companion;
  // The program's whole environment ("NAME=value" each); the caller's when empty. Outside Windows
  // only: a terminal whose script runs a Windows program through Wine gets Wine's settings here.
  std::vector<std::string> environment = {};
};

// What differs between Windows and other systems (tools_win32.cpp / tools_posix.cpp).
ToolRequest KillReceiveCommand();  // ends every running receive.exe
int KillReceiveSignal();           // the signal it ends them with; 0 where there are no signals
LaunchRequest WebPageLaunch(const std::string& address);  // opens the maker's web page
LaunchRequest FirmwareUploaderLaunch();  // micronucleus in a console of its own, as found in "."
std::vector<std::string> RequiredCompanionFiles();  // checked at start, in this order

// The folder of the running program.
std::filesystem::path RunningProgramFolder();
// Where an installed reaper lies, for programs in `programFolder`; none on Windows, where the
// reaper lies in the program's own folder, which is the tools' folder too.
std::vector<std::filesystem::path> InstalledReaperPlaces(
    const std::filesystem::path& programFolder);
// The per-user folder for the board maker's tools that the installed window starts in; none on
// Windows, where they go into the install folder.
std::optional<std::filesystem::path> UserToolsFolder();
// The Wine prefix of Ventrel's own in which the board maker's Windows tools run; none on Windows.
std::optional<std::filesystem::path> WinePrefixFolder();

// Whether the program runs through Wine here: a Windows program outside Windows.
bool RunsThroughWine(const std::filesystem::path& program);

// The reaper a read in `toolsFolder` launches: the folder's own, else an installed one; a
// folder's reaper that would run through Wine only when none is installed. None when neither is
// there.
std::optional<std::filesystem::path> FindReaper(const std::filesystem::path& toolsFolder,
                                                const std::filesystem::path& programFolder);
// That reaper's launch: by its bare name, as before, unless only an installed one is there.
LaunchRequest ReaperLaunch(const std::filesystem::path& toolsFolder,
                           const std::filesystem::path& programFolder);
// Where CompanionFilePresent looks for `name`: the tools' folder, and for the reaper the folders
// of the installed ones that are there.
std::vector<std::filesystem::path> CompanionFileFolders(const std::filesystem::path& toolsFolder,
                                                        const std::string& name,
                                                        const std::filesystem::path& programFolder);
// Whether programs in `programFolder` are installed ones: an installed reaper lies where the
// install puts it beside them. Never on Windows, whose install folder is the tools' folder.
bool InstalledPrograms(const std::filesystem::path& programFolder);
// Whether a file of RequiredCompanionFiles() is there for programs in `programFolder` working in
// `toolsFolder`: a regular file there, or for the reaper an installed one.
bool CompanionFilePresent(const std::filesystem::path& toolsFolder, const std::string& name,
                          const std::filesystem::path& programFolder);

}  // namespace ventrel
