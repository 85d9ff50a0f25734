/*
 * Loads and saves settings files, turning file errors and unusable content into a Failure with
 * kFile and a Portuguese message. Loading reads the bytes, decodes the Base64, checks the record's
 * length and parses its fields, in that order, so each step can rely on the one before. Saving
 * builds the bytes once, then either hands them back for standard output or writes them to a path,
 * and returns in a SaveReport what the caller has to say.
 */
#include "cli/settings_files.h"

#include <filesystem>

#include "cli/exit_codes.h"
#include "cli/settings_text.h"
#include "cli/terminal.h"
#include "codec/base64.h"
#include "codec/fields.h"
#include "codec/settingsfile.h"
#include "files/path_text.h"
#include "files/textfile.h"

namespace ventrel::cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotASettingsFile = ": não é um arquivo de configuração: ";

std::string ShownName(const std::string& name, const char* standardStream) {
  return name == kStandardStream ? std::string(standardStream) : PrintablePath(name);
}

[[noreturn]] void RefuseFile(const std::string& shown, const std::string& what) {
  throw Failure(ExitCode::kFile, shown + what);
}

std::string ProblemText(const FileError& error) {
  const bool opening = error.action() == FileError::Action::kOpen;
  switch (error.problem()) {
    case FileProblem::kNotFound:
      // Reading needs the file itself, whereas a save can create it, so "not found" on a save is
      // put down to the folder.
      return opening ? "arquivo não encontrado" : "a pasta não existe";
    case FileProblem::kAccessDenied:
      return "permissão negada";
    case FileProblem::kIsFolder:
      return "é uma pasta";
    case FileProblem::kNotAFolder:
      return "parte do caminho não é uma pasta";
    case FileProblem::kInUse:
      return "arquivo em uso por outro programa";
    case FileProblem::kNoSpace:
      return "não há espaço no disco";
    case FileProblem::kReadOnlySystem:
      return "o disco é somente leitura";
    case FileProblem::kTooLarge:
      return "arquivo grande demais";
    case FileProblem::kOther:
      break;
  }
  // Reached by kOther; the system's own reason, which FileErrorMessage adds in parentheses, then
  // carries the detail.
  return "erro do sistema";
}

// A save refused as if its folder were missing, where the folder is there: a folder such as
// /proc, which takes no new file.
bool FolderIsThere(const fs::path& path, const FileError& error) {
  if (error.action() == FileError::Action::kOpen || error.problem() != FileProblem::kNotFound)
    return false;
  std::error_code ignored;
  // Made absolute first because a bare file name has an empty parent path, which would not count
  // as a folder. Both calls report failure through the error code instead of throwing, and a
  // failure ends as false, which leaves the usual message in place.
  return fs::is_directory(fs::absolute(path, ignored).parent_path(), ignored);
}

std::string SaveErrorMessage(const std::string& name, const fs::path& path,
                             const FileError& error) {
  if (!FolderIsThere(path, error)) return FileErrorMessage(PrintablePath(name), error);
  return PrintablePath(name) + ": não foi possível gravar: a pasta não permite criar arquivos (" +
         Printable(OneLine(error.reason())) + ").";
}

}  // namespace

std::string FileErrorMessage(const std::string& name, const FileError& error) {
  // A file over the limit is described as not being a settings file, not as a failed read, so this
  // case comes before the general wording.
  if (error.action() == FileError::Action::kOpen && error.problem() == FileProblem::kTooLarge) {
    return name + kNotASettingsFile + "tem mais de " +
           std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) + " MiB.";
  }
  const char* doing = error.action() == FileError::Action::kOpen ? ": não foi possível ler: "
                                                                 : ": não foi possível gravar: ";
  return name + doing + ProblemText(error) + " (" + Printable(OneLine(error.reason())) + ").";
}

RepeaterSettings LoadSettingsFile(const std::string& name) {
  const std::string shown = ShownName(name, "entrada padrão");
  const auto refuse = [&shown](const std::string& what) { RefuseFile(shown, what); };

  std::string bytes;
  try {
    bytes = name == kStandardStream ? ReadStandardInput(kMaxSettingsFileBytes)
                                    : ReadTextFile(PathFromUtf8(name));
  } catch (const FileError& error) {
    throw Failure(ExitCode::kFile, FileErrorMessage(shown, error));
  }
  // Trimmed for this test alone; the decoder gets the bytes as they were read.
  if (Trim(bytes).empty()) refuse(": arquivo vazio.");

  std::string record;
  try {
    record = DecodeSettingsFile(bytes);
  } catch (const Error&) {
    refuse(std::string(kNotASettingsFile) + "não há texto Base64.");
  }
  // Only a short record is refused here; a longer one goes on to ParseFileRecord.
  if (record.size() < kFileRecordBytes) {
    refuse(std::string(kNotASettingsFile) + "o registro tem " + std::to_string(record.size()) +
           " bytes, " + std::to_string(kFileRecordBytes) + " esperados.");
  }
  try {
    return ParseFileRecord(record);
  } catch (const FieldError& error) {
    // Calls RefuseFile directly because it is [[noreturn]]; through the lambda, the compiler would
    // see a path that leaves the function without a value.
    RefuseFile(shown, ": campo " + FieldLabel(error.field()) + " inválido: \"" +
                          Printable(error.text()) + "\" não é um número.");
  }
}

bool SavesToStandardOutput(const std::string& name) {
  // The dash is tested first, so it is not converted to a path.
  return name == kStandardStream || NamesStandardOutput(PathFromUtf8(name));
}

SaveReport SaveSettingsFile(const RepeaterSettings& settings, const std::string& name) {
  const std::string bytes = EncodeBase64Text(BuildFileRecord(settings));
  // Written once, by the output itself: a message after it would land in the same stream.
  if (SavesToStandardOutput(name)) return {bytes, ""};
  const fs::path path = PathFromUtf8(name);
  Saved saved = Saved::kReplaced;
  try {
    saved = WriteTextFile(bytes, path);
  } catch (const FileError& error) {
    throw Failure(ExitCode::kFile, SaveErrorMessage(name, path, error));
  }
  SaveReport report;
  // The working directory may be gone by now: the name as given then.
  std::error_code noFolder;
  // The file is already written, so a failure here must not end the command as a failed save: this
  // overload sets noFolder instead of throwing. lexically_normal then tidies the name by its text
  // alone, so /a/b/../c is shown as /a/c.
  const fs::path whole = fs::absolute(path, noFolder);
  report.print = "Configurações salvas com sucesso!\n" +
                 PrintablePath(PathText((noFolder ? path : whole).lexically_normal())) + "\n";
  if (saved == Saved::kWrittenOver) {
    report.note = PrintablePath(name) +
                  ": a pasta não permite substituir o arquivo; ele foi gravado no lugar, não de "
                  "forma atômica.";
  }
  return report;
}

}  // namespace ventrel::cli
