// Renders the windows offscreen to PNG files for the documentation.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QImage>

#include "scripted.h"
#include "ui/FirmwareDialog.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Arial's metrics, as on the users' Windows desktops, where the design sizes come from.
  QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  ScriptedRunner runner;
  ScriptedPrompts prompts;
  ventrel::ui::MainWindow main(runner, prompts);
  ventrel::ui::FirmwareDialog firmware(runner, prompts, &main);
  main.show();
  QApplication::processEvents();
  bool ok = main.grab().save(out.filePath(QStringLiteral("main-window.png")));
  main.ShowTroubleshootPanel();
  QApplication::processEvents();
  ok = main.grab().save(out.filePath(QStringLiteral("main-window-troubleshoot.png"))) && ok;
  firmware.show();
  QApplication::processEvents();
  ok = firmware.grab().save(out.filePath(QStringLiteral("firmware-dialog.png"))) && ok;
  return ok ? 0 : 1;
}
