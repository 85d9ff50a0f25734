#pragma once

#include <QString>

namespace ventrel::ui {

enum class ConsoleStream { kOutput, kError };

// Prints what the command line asked for (help, version, a refusal) where the user who started
// the window reads it: its standard stream, or on Windows, where a GUI program has none of its
// own, the console it was started from, if any.
void PrintToConsole(const QString& text, ConsoleStream stream);

}  // namespace ventrel::ui
