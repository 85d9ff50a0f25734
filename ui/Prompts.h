#pragma once

#include <QChar>
#include <QDir>
#include <QString>

namespace ventrel::ui {

// A chosen file's name as the user sees it, with the system's separators, for every message
// and error that names the file.
QString NativeFileName(QString name, QChar separator = QDir::separator());

// Everything the window asks of the user, so tests can answer without a human.
class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void ShowMessage(const QString& text) = 0;
  // True when the user chose Abort.
  virtual bool ShowError(const QString& message) = 0;
  // Empty when the user cancelled.
  virtual QString SaveFileName() = 0;
  virtual QString OpenFileName() = 0;
  // A file to load that came without the open dialog (command line, drop): the dialog next
  // opens in its folder, as if it had been chosen there.
  virtual void OpenedWithoutDialog(const QString& name) = 0;
  // Abort in the error box: the program ends at once.
  virtual void EndProgram() = 0;
};

// The real boxes and dialogs.
class QtPrompts : public Prompts {
 public:
  void ShowMessage(const QString& text) override;
  bool ShowError(const QString& message) override;
  QString SaveFileName() override;
  QString OpenFileName() override;
  void OpenedWithoutDialog(const QString& name) override;
  void EndProgram() override;

 private:
  QString saveFolder_;
  QString openFolder_;
};

}  // namespace ventrel::ui
