// The real window with the system's tool runner, in a staged working directory holding the
// virtual board's send.exe and receive.exe and the real reaper: write, read back, and the
// board's failures.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "link/board.h"
#include "link/runner.h"
#include "scripted.h"
#include "ui/MainWindow.h"

// Every test works in one staged folder, which is the working directory from initTestCase() to
// cleanupTestCase(). The board's state lives there in virtual-board.txt, outside any window, so it
// links one tool run to the next. SetBoard() writes it before a window acts.
class BoardEndToEndTest : public QObject {
  Q_OBJECT

  QString home;
  QTemporaryDir stage;
  ventrel::SystemToolRunner runner;

  void SetBoard(const QByteArray& state) {
    QFile file(stage.filePath("virtual-board.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(state);
  }

  // Lists the fields in the order in which ApplySettings() is given its values. The names must be
  // those of existing widgets, as the pointer from findChild is used directly.
  static QStringList Snapshot(ventrel::ui::MainWindow& window) {
    auto edit = [&](const char* name) { return window.findChild<QLineEdit*>(name)->text(); };
    auto list = [&](const char* name) {
      return QString::number(window.findChild<QComboBox*>(name)->currentIndex());
    };
    auto check = [&](const char* name) {
      return window.findChild<QCheckBox*>(name)->isChecked() ? QString("1") : QString("0");
    };
    return {check("chkBeaconAtivo"), edit("edtIndicativo"),    edit("EdtIntervalo"),
            list("cmbTonalidadeCW"), list("cmbVelocidadeCW"),  list("cmbBeep"),
            edit("edtTOT"),          check("chkBeepRotativo"), edit("edtRabicho")};
  }

 private slots:
  void initTestCase() {
    QVERIFY(stage.isValid());
    home = QDir::currentPath();
    // With a locale that does not group by dots, the "1.200" expected later must come from the
    // window itself.
    QLocale::setDefault(QLocale::c());
    const QList<QPair<QString, QString>> tools = {{VENTREL_SEND, "send.exe"},
                                                  {VENTREL_RECEIVE, "receive.exe"},
                                                  {VENTREL_REAPER, "reaper.exe"}};
    for (const auto& [from, to] : tools) QVERIFY(QFile::copy(from, stage.filePath(to)));
    // The real tools' runtime, which the start check asks for on Windows.
    QFile python(stage.filePath("python27.dll"));
    // Empty is enough: the file only has to exist.
    QVERIFY(python.open(QIODevice::WriteOnly));
    // A value from the caller's environment must not lead the tools to a board state outside the
    // stage.
    qunsetenv("VENTREL_BOARD_STATE");
    QVERIFY(QDir::setCurrent(stage.path()));
  }

  void cleanupTestCase() { QDir::setCurrent(home); }

  // The state outlives a test; left in place, plugged=no would carry over to the next one.
  void init() { QFile::remove(stage.filePath("virtual-board.txt")); }

  void writesAndReadsBack() {
    ScriptedPrompts prompts;
    {
      // This window is gone before the second one reads, so the values can have come only through
      // the board.
      ventrel::ui::MainWindow window(runner, prompts);
      QVERIFY(!window.TerminateRequested());
      window.ApplySettings({true, "PY2XYZ", 25, 7, 1, 4, 120, true, 1200});
      QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
      QCOMPARE(prompts.messages, QStringList({"Configurações enviadas com sucesso!"}));
    }
    prompts.messages.clear();

    ventrel::ui::MainWindow fresh(runner, prompts);
    fresh.ReadFromBoard();
    QCOMPARE(prompts.errors, QStringList());
    QCOMPARE(prompts.messages, QStringList({"Configurações carregadas!"}));
    QCOMPARE(Snapshot(fresh),
             QStringList({"1", "PY2XYZ", "25", "7", "1", "4", "120", "1", "1.200"}));
    // Morse for PY2XYZ, one group for each character.
    QCOMPARE(fresh.findChild<QLineEdit*>("config")->text(),
             QString(".--. -.-- ..--- -..- -.-- --.."));
  }

  void unpluggedBoardIsNotFound() {
    SetBoard("plugged=no\n");
    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    window.WriteToBoard();
    window.ReadFromBoard();
    const QString notFound = QString::fromUtf8(ventrel::kBoardNotFoundMessage);
    // The write and the read each report the missing board, hence the same text twice.
    QCOMPARE(prompts.messages, QStringList({notFound, notFound}));
  }

  void oldFirmwareHasNoDataToRead() {
    SetBoard("firmware=old\n");
    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    // Taken before the read, to show that a reply without data leaves the fields as they were.
    const QStringList before = Snapshot(window);
    window.ReadFromBoard();
    QCOMPARE(prompts.messages, QStringList({QString::fromUtf8(ventrel::kNoDataMessage)}));
    QCOMPARE(Snapshot(window), before);
  }
};

QTEST_MAIN(BoardEndToEndTest)
#include "window_board_e2e_test.moc"
