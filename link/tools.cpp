/*
 * Builds the Portuguese messages shown when a companion tool is missing or cannot start, and
 * decides which reaper a read uses. FindReaper makes that choice from what is on disk at the
 * moment of the call; ReaperLaunch turns it into a launch, and CompanionFilePresent into a yes or
 * no. CompanionFileFolders names the places behind that answer, in the order MissingFileReport's
 * wording counts on. Nothing is kept between calls, and file system errors go into error codes, so
 * an unreadable path counts as absent.
 */
#include "link/tools.h"

#include <system_error>
#include <utility>

#include "files/path_text.h"

namespace ventrel {

std::string MissingFileMessage(const std::string& name) {
  return "Erro: Arquivo " + name + " não foi encontrado!";
}

std::string ShownFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path whole = std::filesystem::absolute(folder, error);
  // A failed absolute() gives back an empty path; the folder as given still tells the user
  // something.
  if (error) whole = folder;
  whole = whole.lexically_normal();
  // Normalizing "/home/ana/tools/." leaves "/home/ana/tools/", whose filename is empty, so the
  // parent drops the separator. A bare root has no filename either, but no relative path, and
  // stays whole.
  if (!whole.has_filename() && whole.has_relative_path()) whole = whole.parent_path();
  return PathText(whole.make_preferred());
}

std::string SearchedFoldersText(const std::vector<std::filesystem::path>& folders) {
  std::string text = "Procurado em: ";
  for (std::size_t i = 0; i < folders.size(); ++i)
    text += (i == 0 ? "" : "; ") + ShownFolder(folders[i]);
  return text;
}

std::string MissingFileReport(const std::string& name,
                              const std::vector<std::filesystem::path>& folders) {
  // "a primeira" sends the user to folders[0], so callers must put the tools' folder first.
  return MissingFileMessage(name) + "\n" + SearchedFoldersText(folders) + "\nCopie para " +
         (folders.size() == 1 ? "essa pasta" : "a primeira") +
         " as ferramentas do fabricante da placa.";
}

std::string StartFailureMessage(const std::string& name, const std::string& reason) {
  return "Erro: não foi possível executar " + name + ": " + reason;
}

std::string NeedsWineMessage(const std::string& name) {
  return name + " é um programa do Windows; instale o Wine para usá-lo (sudo apt install wine).";
}

namespace {

// Between single quotes, as a POSIX shell reads it back: a quote inside ends the quoting, is
// escaped, and starts it again.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string NotExecutableMessage(const std::string& name, const std::filesystem::path& file) {
  std::error_code error;
  // The command is pasted into a terminal that may be in another directory, so a relative path
  // would miss the file.
  std::filesystem::path whole = std::filesystem::absolute(file, error);
  if (error) whole = file;
  return "Erro: " + name +
         " não tem permissão de execução. Para dá-la, rode no terminal:\nchmod +x " +
         ShellQuoted(PathText(whole.lexically_normal()));
}

std::string WinePrefixFailureMessage(const std::filesystem::path& prefix,
                                     const std::string& reason) {
  return "Erro: o Wine não conseguiu preparar a pasta " + ShownFolder(prefix) + ": " + reason;
}

namespace {

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::filesystem::path> FindReaper(const std::filesystem::path& toolsFolder,
                                                const std::filesystem::path& programFolder) {
  std::filesystem::path own = toolsFolder / kReaperTool;
  const bool ownThere = IsRegularFile(own);
  // A Windows reaper, copied with the board maker's Windows tools, would run through Wine:
  // seconds of its start in the read's second. An installed one of this system comes first.
  if (ownThere && !RunsThroughWine(own)) return own;
  // The loop owns the returned vector, so its elements can be moved from.
  for (std::filesystem::path& place : InstalledReaperPlaces(programFolder))
    if (IsRegularFile(place)) return std::move(place);
  // With no installed reaper, one that needs Wine is still better than none.
  if (ownThere) return own;
  return std::nullopt;
}

LaunchRequest ReaperLaunch(const std::filesystem::path& toolsFolder,
                           const std::filesystem::path& programFolder) {
  LaunchRequest launch{kReaperFile, "", ShowCommand::ShowNormal};
  const std::optional<std::filesystem::path> found = FindReaper(toolsFolder, programFolder);
  // The working directory's reaper keeps the launch's own lookup, the one a missing reaper gets.
  if (!found || *found == toolsFolder / kReaperTool) return launch;
  // Reached only when FindReaper passed over the tools' folder: the bare name would not lead to
  // this reaper, so its path is given.
  launch.file = found->string();
  return launch;
}

std::vector<std::filesystem::path> CompanionFileFolders(
    const std::filesystem::path& toolsFolder, const std::string& name,
    const std::filesystem::path& programFolder) {
  // Listed even if it does not exist, since it is where the user is told to copy the tools.
  std::vector<std::filesystem::path> folders{toolsFolder};
  if (name != kReaperTool) return folders;
  // Only where an install put its folders: a build tree has none, and naming one would mislead.
  for (const std::filesystem::path& place : InstalledReaperPlaces(programFolder)) {
    std::error_code error;
    // Tests the folder, not the reaper: an install folder that has lost its reaper is still named.
    if (std::filesystem::is_directory(place.parent_path(), error))
      folders.push_back(place.parent_path());
  }
  return folders;
}

bool InstalledPrograms(const std::filesystem::path& programFolder) {
  // A reaper in the tools' folder does not count here, unlike in FindReaper.
  for (const std::filesystem::path& place : InstalledReaperPlaces(programFolder))
    if (IsRegularFile(place)) return true;
  return false;
}

bool CompanionFilePresent(const std::filesystem::path& toolsFolder, const std::string& name,
                          const std::filesystem::path& programFolder) {
  // A reaper that needs Wine counts as present; whether Wine is there is not asked.
  if (name == kReaperTool) return FindReaper(toolsFolder, programFolder).has_value();
  return IsRegularFile(toolsFolder / name);
}

}  // namespace ventrel
