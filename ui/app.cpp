#include "ui/app.h"

#include <QApplication>
#include <QFont>
#include <filesystem>
#include <optional>
#include <system_error>

#include "link/runner.h"
#include "link/tools.h"
#include "platform/system_language.h"
#include "ui/AppTitle.h"
#include "ui/FirmwareDialog.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"
#include "ui/accessibility/ControlFactory.h"

namespace ventrel::ui {

namespace {

// Given by the installed desktop entry: the window works in the per-user folder of the board
// maker's tools, made when missing, so a first start shows the user where they go. Where it
// cannot be entered the working directory stays, and the companion-file check says what is
// missing.
constexpr const char* kUserToolsOption = "--user-tools";

void EnterUserToolsFolder() {
  const std::optional<std::filesystem::path> folder = UserToolsFolder();
  if (!folder) return;
  std::error_code ignored;
  std::filesystem::create_directories(*folder, ignored);
  std::filesystem::current_path(*folder, ignored);
}

}  // namespace

int RunVentrel(int& argc, char** argv) {
  QApplication app(argc, argv);
  // After QApplication, which sets every locale category from the environment.
  FollowUserLanguage();
  QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/ventrel/ventrel.png")));
  // The windows' sizes were laid out for Arial's metrics; where Arial itself is missing, font
  // matching brings a metric twin such as Liberation Sans instead of a wider face.
  QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
  if (QApplication::arguments().contains(QLatin1String(kUserToolsOption))) EnterUserToolsFolder();
  InstallAccessibleControls();

  SystemToolRunner runner;
  QtPrompts prompts;
  MainWindow window(runner, prompts);
  FirmwareDialog firmware(runner, prompts, &window);
  window.SetFirmwareDialog(&firmware);
  window.show();

  if (window.TerminateRequested()) {
    // A companion file is missing: the window flashes up, then the program ends.
    QApplication::processEvents();
    return 0;
  }
  QApplication::exec();
  return 0;
}

}  // namespace ventrel::ui
