#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "codec/error.h"

namespace ventrel {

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

namespace detail {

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

}  // namespace detail

}  // namespace ventrel
