#pragma once

#include <QString>
#include <QStringList>

namespace ventrel::ui {

// What the window's command line asks for. Qt's own options (-platform, -style, ...) are let
// through with their values, for QApplication to take.
struct WindowCommandLine {
  enum class Action { kRun, kHelp, kVersion, kRefuse };
  Action action = Action::kRun;
  // For kRefuse: what was wrong, as the user reads it.
  QString refusal;
  bool userTools = false;
  // The settings file to load once the window is up; empty when none was named.
  QString file;
};

// `arguments` start with the program's name.
WindowCommandLine ReadWindowCommandLine(const QStringList& arguments);

// The texts printed for --help and --version.
QString WindowHelpText();
QString WindowVersionText();

}  // namespace ventrel::ui
