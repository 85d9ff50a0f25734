#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "codec/error.h"
#include "codec/settings.h"

namespace ventrel {

inline constexpr std::size_t kFileRecordBytes = 20;
// A settings file holds 28 bytes; anything past this bound is no settings file and is not read.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// What went wrong with a file, for callers that put it in their own words.
enum class FileProblem {
  kOther,
  kNotFound,
  kAccessDenied,
  kIsFolder,
  kNotAFolder,
  kInUse,
  kNoSpace,
  kReadOnlySystem,
  kTooLarge,
};

// A file that could not be opened or created. what() is the window's text:
// "Unable to open file \"<name>\": <reason>" or "Unable to create file \"<name>\": <reason>".
class FileError : public Error {
 public:
  enum class Action { kOpen, kCreate };

  FileError(Action action, std::string name, std::string reason, FileProblem problem)
      : Error(std::string(action == Action::kOpen ? "Unable to open file \""
                                                  : "Unable to create file \"") +
              name + "\": " + reason),
        action_(action),
        name_(std::move(name)),
        reason_(std::move(reason)),
        problem_(problem) {}

  Action action() const { return action_; }
  const std::string& name() const { return name_; }
  const std::string& reason() const { return reason_; }  // the system's own text
  FileProblem problem() const { return problem_; }

 private:
  Action action_;
  std::string name_;
  std::string reason_;
  FileProblem problem_;
};

// The 20-byte record: flag, callsign padded to six, the numbers.
std::string BuildFileRecord(const RepeaterSettings& settings);
// Parses a whole record (the callsign as stored, pad spaces included). Throws Error for a field
// that does not convert, or for a record shorter than 20 bytes.
RepeaterSettings ParseFileRecord(std::string_view record);

std::string EncodeBase64Text(std::string_view text);
// Lenient reading: skips foreign bytes, stops at the first "=". Throws
// Error("Invalid stream operation") when nothing decodes.
std::string DecodeBase64Text(std::string_view text);

// The record text of a settings file's bytes: trimmed, then decoded.
std::string DecodeSettingsFile(std::string_view fileBytes);

// How a save reached what its name stands for.
enum class Saved {
  kReplaced,     // a regular file, created or replaced in one step
  kIntoStream,   // a device, a FIFO or an open stream, written to as it stands
  kWrittenOver,  // a regular file whose folder takes no new file, written over where it stands
};

// Writes `text` to what `path` names. A regular file is replaced in one step (the old file
// survives any failure) and keeps its owner, group and mode where the system allows; a symbolic
// link is followed and its target replaced, the link staying. A FIFO, a device, a name for an
// open descriptor (/dev/stdout, /dev/fd/N) or the file open as standard output or error is
// written to where it stands, through the open stream where there is one. When the folder takes
// no new file but the file may be written, the file is written over instead.
// Throws FileError("Unable to create file \"<path>\": <reason>").
Saved WriteTextFile(std::string_view text, const std::filesystem::path& path);
// Whether `path` names this program's standard output: /dev/stdout and its kin, or the file or
// console it writes to.
bool NamesStandardOutput(const std::filesystem::path& path);
// Refuses a file of more than kMaxSettingsFileBytes before reading it whole.
// Throws FileError("Unable to open file \"<path>\": <reason>").
std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace ventrel
