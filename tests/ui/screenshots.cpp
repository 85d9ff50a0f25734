// Renders the windows offscreen to PNG files for the documentation, and each stop of the tab
// order with its focus frame.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QImage>

#include "focus_walk.h"
#include "scripted.h"
#include "ui/FirmwareDialog.h"
#include "ui/FocusFrames.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Arial's metrics, as on the users' Windows desktops, where the design sizes come from.
  QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));
  ventrel::ui::InstallFocusFrames();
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

  // Every stop, the config box's too, reached with Tab as a user reaches it.
  main.ShowConfigBox();
  if (!QTest::qWaitForWindowActive(&main)) std::fputs("the main window is not active\n", stderr);
  const std::vector<FocusShot> shots = WalkFocus(&main);
  ok = !shots.empty() && FocusSheet(shots).save(out.filePath(QStringLiteral("focus-frames.png"))) &&
       ok;

  firmware.show();
  QApplication::processEvents();
  ok = firmware.grab().save(out.filePath(QStringLiteral("firmware-dialog.png"))) && ok;
  return ok ? 0 : 1;
}
