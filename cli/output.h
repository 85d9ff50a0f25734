#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ventrel::cli {

// Why a stream took no more text.
struct WriteFailure {
  // Implicit from a reason alone, the usual case.
  WriteFailure(std::string why, bool gone = false) : reason(std::move(why)), readerGone(gone) {}
  std::string reason;  // the system's reason
  // The pipe's reader went away (`| head -c1`): nobody is left to be told.
  bool readerGone = false;
};

// Where a command's text goes, each piece as soon as it is known: results on standard output;
// steps, notes, warnings and the error line on standard error. Nothing waits for the end, so an
// interrupted command has already said what it did. Notes, warnings and errors carry the
// program's name, so a line in a mail or a log says where it came from.
class Output final {
 public:
  // Writes the text whole, or says why it could not.
  using Writer = std::function<std::optional<WriteFailure>(std::string_view)>;

  Output(Writer out, Writer err);

  // -q: steps and notes are left out; warnings and errors are still said.
  void BeQuiet() { quiet_ = true; }

  // Result text on standard output. Once that stream has failed, with a line saying so on
  // standard error (none when its reader went away), the rest is dropped.
  void Print(std::string_view text);
  // A board step or a message that stands for a result on standard error, as it is.
  void Step(std::string_view line);
  // "ventrel-cli: nota: ...": something done that the user may want to know.
  void Note(std::string_view line);
  // "ventrel-cli: aviso: ...": a value that is not what it will be taken for.
  void Warning(std::string_view line);
  // "ventrel-cli: ...": why the command ended without doing its part.
  void Error(std::string_view line);

  // The board took a frame: from here on a failed stream no longer means that nothing was done.
  void BoardChanged() { boardChanged_ = true; }

  // The exit code of a command that ended with `code`: a stream that could not take its text
  // turns a success into 3, or into 4 once the board was changed.
  int FinalExitCode(int code) const;

 private:
  void Line(std::string_view line);

  Writer out_;
  Writer err_;
  bool quiet_ = false;
  bool outFailed_ = false;
  bool errFailed_ = false;
  bool boardChanged_ = false;
};

}  // namespace ventrel::cli
