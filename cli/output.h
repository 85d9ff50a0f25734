#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ventrel::cli {

// Where a command's text goes, each piece as soon as it is known: results on standard output;
// notes, warnings, steps and the error line on standard error. Nothing waits for the end, so an
// interrupted command has already said what it did.
class Output final {
 public:
  // Writes the text whole, or returns the system's reason why it could not.
  using Writer = std::function<std::optional<std::string>(std::string_view)>;

  Output(Writer out, Writer err);

  // Result text on standard output. Once that stream has failed, with a line saying so on
  // standard error, the rest is dropped.
  void Print(std::string_view text);
  // One line on standard error, control bytes escaped.
  void Note(std::string_view line);

  // The board took a frame: from here on a failed stream no longer means that nothing was done.
  void BoardChanged() { boardChanged_ = true; }

  // The exit code of a command that ended with `code`: a stream that could not take its text
  // turns a success into 3, or into 4 once the board was changed.
  int FinalExitCode(int code) const;

 private:
  Writer out_;
  Writer err_;
  bool outFailed_ = false;
  bool errFailed_ = false;
  bool boardChanged_ = false;
};

}  // namespace ventrel::cli
