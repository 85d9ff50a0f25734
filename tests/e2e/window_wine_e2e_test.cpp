// The real window with the system's tool runner, working in a tools folder that holds the virtual
// board's send.exe and receive.exe built as Windows programs, which it runs through the real Wine,
// and the native reaper: a write, then a read in a fresh window.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <string>
#include <vector>

#include "link/board.h"
#include "link/runner.h"
#include "link/tools.h"
#include "scripted.h"
#include "ui/MainWindow.h"

class WindowThroughWineTest : public QObject {
  Q_OBJECT

  QString home;
  QDir tools{QStringLiteral(VENTREL_WINE_E2E_ROOT "/window-tools")};
  std::vector<std::string> notices;
  ventrel::SystemToolRunner runner{[this](const std::string& text) { notices.push_back(text); }};

 private slots:
  void initTestCase() {
    home = QDir::currentPath();
    QVERIFY(tools.removeRecursively());
    QVERIFY(tools.mkpath("."));
    const QString windows = QStringLiteral(VENTREL_WINDOWS_TOOLS);
    for (const QString name : {"send.exe", "receive.exe", "python27.dll"})
      QVERIFY(QFile::copy(windows + "/" + name, tools.filePath(name)));
    QVERIFY(QFile::copy(VENTREL_REAPER_EXE, tools.filePath("reaper.exe")));
    // The prefix wine_e2e_tests share, made by whichever runs first.
    qputenv("XDG_DATA_HOME", VENTREL_WINE_E2E_ROOT "/data");
    qunsetenv("VENTREL_BOARD_STATE");
    QVERIFY(QDir::setCurrent(tools.path()));
  }

  void cleanupTestCase() { QDir::setCurrent(home); }

  void writesAndReadsBack() {
    ScriptedPrompts prompts;
    {
      ventrel::ui::MainWindow window(runner, prompts);
      QVERIFY(!window.TerminateRequested());
      window.ApplySettings({true, "PY2WIN", 25, 7, 1, 4, 120, true, 1200});
      QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
      QCOMPARE(prompts.errors, QStringList());
      QCOMPARE(prompts.messages, QStringList({"Configurações enviadas com sucesso!"}));
    }
    prompts.messages.clear();

    ventrel::ui::MainWindow fresh(runner, prompts);
    fresh.ReadFromBoard();
    QCOMPARE(prompts.errors, QStringList());
    QCOMPARE(prompts.messages, QStringList({"Configurações carregadas!"}));
    QCOMPARE(fresh.findChild<QLineEdit*>("edtIndicativo")->text(), QString("PY2WIN"));
    QCOMPARE(fresh.findChild<QLineEdit*>("EdtIntervalo")->text(), QString("25"));
    QCOMPARE(fresh.findChild<QLineEdit*>("edtTOT")->text(), QString("120"));
    // Made at most once, and said while it was.
    QVERIFY(notices.empty() ||
            notices == std::vector<std::string>({ventrel::kWinePreparingNotice, ""}));
  }
};

QTEST_MAIN(WindowThroughWineTest)
#include "window_wine_e2e_test.moc"
