#pragma once

#include <string>
#include <string_view>

namespace ventrel::cli {

// Text that is safe on a terminal and cannot be mistaken. Control bytes (below 32 and 127) and
// bytes that are not UTF-8 are shown as \t, \n, \r or \xHH; characters that steer or hide text
// without showing anything (the C1 controls, bidirectional controls, zero-width and other format
// characters, the line and paragraph separators) as \uXXXX, or \UXXXXXXXX past U+FFFF; a
// backslash as \\. Everything else passes unchanged.
std::string Printable(std::string_view text);

// A file or folder name as Printable shows it; on Windows the backslash is the separator of the
// name's parts, never a character of one, and stays as it is.
std::string PrintablePath(std::string_view path);

// Printable but for the backslash, which passes unchanged: for a whole line whose pieces from
// outside were made Printable already, so that nothing in it can act on a terminal.
std::string ControlsEscaped(std::string_view text);

// JSON text with those same characters, and DEL, written as JSON's \u escapes, so that the JSON
// shows them on a terminal while the values it holds stay the same.
std::string JsonWithInvisibleEscaped(std::string_view json);

// A message box's text on one line: each run of line breaks becomes one space.
std::string OneLine(std::string_view message);

}  // namespace ventrel::cli
