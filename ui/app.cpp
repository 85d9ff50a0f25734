#include "ui/app.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "link/runner.h"
#include "link/tools.h"
#include "platform/system_language.h"
#include "ui/AppTitle.h"
#include "ui/CommandLine.h"
#include "ui/Console.h"
#include "ui/FirmwareDialog.h"
#include "ui/FocusFrames.h"
#include "ui/KeyRepeat.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"
#include "ui/QtTranslations.h"
#include "ui/accessibility/ControlFactory.h"

namespace ventrel::ui {

namespace {

// --user-tools, given by the installed desktop entry: the window works in the per-user folder of
// the board maker's tools, made when missing, so a first start shows the user where they go.
// Where it cannot be entered the working directory stays, and the companion-file check says what
// is missing.
void EnterUserToolsFolder() {
  const std::optional<std::filesystem::path> folder = UserToolsFolder();
  if (!folder) return;
  std::error_code ignored;
  std::filesystem::create_directories(*folder, ignored);
  std::filesystem::current_path(*folder, ignored);
}

// Before QApplication, which needs a display: options are plain ASCII, so the bytes will do.
WindowCommandLine CommandLineBeforeApplication(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return ReadWindowCommandLine(arguments);
}

// The exit code when the command line asks for no window.
std::optional<int> AnswerWithoutWindow(const WindowCommandLine& line) {
  switch (line.action) {
    case WindowCommandLine::Action::kHelp:
      PrintToConsole(WindowHelpText(), ConsoleStream::kOutput);
      return 0;
    case WindowCommandLine::Action::kVersion:
      PrintToConsole(WindowVersionText(), ConsoleStream::kOutput);
      return 0;
    case WindowCommandLine::Action::kRefuse:
      PrintToConsole(line.refusal + QLatin1Char('\n'), ConsoleStream::kError);
      return 2;
    case WindowCommandLine::Action::kRun:
      break;
  }
  return std::nullopt;
}

}  // namespace

int RunVentrel(int& argc, char** argv) {
  if (const std::optional<int> code = AnswerWithoutWindow(CommandLineBeforeApplication(argc, argv)))
    return *code;
  QApplication app(argc, argv);
  // Again from Qt's arguments, without its own options, and on Windows in full Unicode. The file
  // is named from where the user stood, before the tools' folder may be entered.
  const WindowCommandLine line = ReadWindowCommandLine(QApplication::arguments());
  const QString file =
      line.file.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(line.file).absoluteFilePath());
  InstallQtTranslations(app);
  // After QApplication, which sets every locale category from the environment.
  FollowUserLanguage();
  QApplication::setApplicationName(QString::fromUtf8(kAppName));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/ventrel/ventrel.png")));
  // The windows' sizes were laid out for Arial's metrics; where Arial itself is missing, font
  // matching brings a metric twin such as Liberation Sans instead of a wider face.
  QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
  if (line.userTools) EnterUserToolsFolder();
  InstallAccessibleControls();
  InstallFocusFrames();
  SendHeldKeysAsRepeatedPresses();

  // The first Windows tool run through Wine makes Wine's prefix first, for up to a few minutes;
  // a box without buttons says so meanwhile. Nothing answers while it is made, so the box is
  // painted at once.
  std::unique_ptr<QMessageBox> preparing;
  SystemToolRunner runner([&preparing](const std::string& text) {
    preparing.reset();
    if (text.empty()) return;
    preparing =
        std::make_unique<QMessageBox>(QMessageBox::Information, QString::fromUtf8(kAppTitle),
                                      QString::fromStdString(text), QMessageBox::NoButton);
    preparing->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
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
  if (!file.isEmpty()) QTimer::singleShot(0, &window, [&window, file] { window.OpenFile(file); });
  QApplication::exec();
  return 0;
}

}  // namespace ventrel::ui
