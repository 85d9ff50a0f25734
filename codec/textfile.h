#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "codec/settingsfile.h"

namespace ventrel::detail {

// `name` is the file name as the caller gave it, `reason` the system's own text for the error.
[[noreturn]] inline void ThrowCreateFailure(std::string_view name, std::string_view reason,
                                            FileProblem problem) {
  throw FileError(FileError::Action::kCreate, std::string(name), std::string(reason), problem);
}

[[noreturn]] inline void ThrowOpenFailure(std::string_view name, std::string_view reason,
                                          FileProblem problem) {
  throw FileError(FileError::Action::kOpen, std::string(name), std::string(reason), problem);
}

// A system error code and the problem it stands for.
template <typename Code>
struct ErrorProblem {
  Code error;
  FileProblem problem;
};

// The problem `error` stands for in `table`; kOther for any error the table does not name.
template <typename Code, std::size_t N>
FileProblem ProblemIn(const ErrorProblem<Code> (&table)[N], Code error) {
  const auto found = std::ranges::find(table, error, &ErrorProblem<Code>::error);
  return found == std::end(table) ? FileProblem::kOther : found->problem;
}

// The file's name as the caller gave it, in UTF-8, for messages.
std::string PathText(const std::filesystem::path& path);

// A fresh name for the file written beside the one it replaces.
std::string TemporaryName();

// The name of a new file written beside the one it is to replace. The file is removed when this
// goes, unless it was kept once it took the other's place.
class TemporaryPath {
 public:
  TemporaryPath() = default;
  TemporaryPath(const TemporaryPath&) = delete;
  TemporaryPath& operator=(const TemporaryPath&) = delete;
  ~TemporaryPath();

  void Set(std::filesystem::path path) { path_ = std::move(path); }
  const std::filesystem::path& Get() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::filesystem::path path_;
};

// One read of at most `size` bytes into `buffer`: how many came, none at the end.
using ChunkReader = std::function<std::size_t(char* buffer, std::size_t size)>;

// Appends what `read` gives to `bytes` until it gives nothing. Returns false as soon as `bytes`
// would pass `limit`, the rest unread.
bool ReadWithin(std::string& bytes, std::size_t limit, const ChunkReader& read);

}  // namespace ventrel::detail
