#include "ui/app.h"

#include <QApplication>
#include <QFont>

#include "codec/system_language.h"
#include "link/runner.h"
#include "ui/MessageBoxes.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace ventrel::ui {

int RunVentrel(int& argc, char** argv) {
  QApplication app(argc, argv);
  // After QApplication, which sets every locale category from the environment.
  FollowUserLanguage();
  QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/ventrel/ventrel.png")));
  // The windows' sizes were laid out for Arial's metrics; where Arial itself is missing, font
  // matching brings a metric twin such as Liberation Sans instead of a wider face.
  QApplication::setFont(QFont(QStringLiteral("Arial"), 9));

  SystemToolRunner runner;
  QtPrompts prompts;
  TfrmPrincipal frmPrincipal(runner, prompts);
  TForm1 form1(runner, prompts, &frmPrincipal);
  frmPrincipal.SetFirmwareDialog(&form1);
  frmPrincipal.show();

  if (frmPrincipal.TerminateRequested()) {
    // A companion file is missing: the window flashes up, then the program ends.
    QApplication::processEvents();
    return 0;
  }
  QApplication::exec();
  return 0;
}

}  // namespace ventrel::ui
