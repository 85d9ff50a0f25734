// The window and ventrel-cli share one board lock, whatever their environments and users: a
// window write while a ventrel-cli set holds the board waits for it, then lands; the set's own
// check still passes. The window and the command run against one virtual board.
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "codec/frames.h"
#include "link/board.h"
#include "link/runner.h"
#include "scripted.h"
#include "tools/virtual-board/board_state.h"
#include "ui/MainWindow.h"

namespace {

constexpr const char* kOtherUser = "nobody";

// Root, with runuser, in a build folder the other user may run programs from.
bool CanPlayAnotherUser(const QString& stage) {
  if (::geteuid() != 0 || !QFile::exists("/usr/sbin/runuser")) return false;
  return QProcess::execute("/usr/sbin/runuser", {"-u", kOtherUser, "--", "/usr/bin/test", "-x",
                                                 VENTREL_CLI, "-a", "-w", stage}) == 0;
}

}  // namespace

class WindowBoardLockTest : public QObject {
  Q_OBJECT

  QString home;
  QTemporaryDir stage;
  ventrel::SystemToolRunner runner;

  QString Board() const { return stage.filePath("board.txt"); }

  // The board's tools in `name`; the command's send.exe pauses a second first, so that it still
  // holds the board when the window asks for it.
  bool Tools(const QString& name, bool slow) {
    if (!QDir(stage.path()).mkpath(name)) return false;
    const QString folder = stage.filePath(name);
    const QList<QPair<QString, QString>> tools = {{VENTREL_SEND, "send.exe"},
                                                  {VENTREL_RECEIVE, "receive.exe"},
                                                  {VENTREL_REAPER, "reaper.exe"}};
    for (const auto& [from, to] : tools) {
      if (slow && to == "send.exe") {
        QFile script(folder + "/send.exe");
        if (!script.open(QIODevice::WriteOnly)) return false;
        script.write("#!/bin/sh\nsleep 1\nexec '" + QByteArray(VENTREL_SEND) + "' \"$@\"\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                              QFile::ExeGroup);
      } else if (!QFile::copy(from, folder + "/" + to)) {
        return false;
      }
    }
    return true;
  }

 private slots:
  void initTestCase() {
    QVERIFY(stage.isValid());
    // Another user's command writes the board's state here too.
    QFile(stage.path()).setPermissions(QFileDevice::Permissions(0x7777));
    home = QDir::currentPath();
    QLocale::setDefault(QLocale::c());
    QVERIFY(Tools("window", false));
    QVERIFY(Tools("cli", true));
    QFile python(stage.filePath("window/python27.dll"));
    QVERIFY(python.open(QIODevice::WriteOnly));
    QVERIFY(QDir(stage.path()).mkpath("runtime"));
    // The window's own environment: a desktop's.
    qputenv("XDG_RUNTIME_DIR", stage.filePath("runtime").toLocal8Bit());
    qputenv(ventrel::virtualboard::kStatePathVariable, Board().toLocal8Bit());
    QVERIFY(QDir::setCurrent(stage.filePath("window")));
  }

  void cleanupTestCase() { QDir::setCurrent(home); }

  void windowWriteWaitsForTheCommandThenLands_data() {
    QTest::addColumn<QString>("user");
    QTest::newRow("a cron job's set, without XDG_RUNTIME_DIR") << QString();
    QTest::newRow("another user's set") << QString(kOtherUser);
  }

  void windowWriteWaitsForTheCommandThenLands() {
    QFETCH(QString, user);
    if (!user.isEmpty() && !CanPlayAnotherUser(stage.path()))
      QSKIP(
          "playing user nobody needs root, runuser and a build folder that user may run "
          "programs from");
    QFile::remove(Board());
    ventrel::virtualboard::SaveState(ventrel::virtualboard::FactoryState(), Board().toStdString());
    QFile(Board()).setPermissions(QFileDevice::Permissions(0x6666));

    QStringList command;
    if (!user.isEmpty())
      command << "/usr/sbin/runuser"
              << "-u" << user << "--";
    command << "/usr/bin/env"
            << "-i"
            << "PATH=/usr/bin:/bin"
            << QString("%1=%2").arg(ventrel::virtualboard::kStatePathVariable, Board())
            << VENTREL_CLI << "set"
            << "--tail"
            << "444"
            << "--tools" << stage.filePath("cli");
    QProcess cli;
    cli.start(command.takeFirst(), command);
    QVERIFY2(cli.waitForStarted(30000), qPrintable(cli.errorString()));
    QByteArray said;
    QElapsedTimer reading;
    reading.start();
    while (!said.contains("Lendo a placa...") && reading.elapsed() < 60000 &&
           cli.state() == QProcess::Running) {
      cli.waitForReadyRead(100);
      said += cli.readAllStandardError();
    }
    QVERIFY2(said.contains("Lendo a placa..."), said.constData());

    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    window.ApplySettings({true, "JANELA", 25, 7, 1, 4, 120, true, 1200});
    QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    QCOMPARE(prompts.errors, QStringList());
    QCOMPARE(prompts.messages, QStringList({"Configurações enviadas com sucesso!"}));

    QVERIFY2(cli.waitForFinished(60000), "ventrel-cli did not end within 60 s");
    said += cli.readAllStandardError();
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QVERIFY2(cli.exitCode() == 0, said.constData());
    // The set's own check passed: nothing came between its read, its write and its check.
    QVERIFY(cli.readAllStandardOutput().contains("Conferido"));
    const ventrel::BoardReply board =
        ventrel::ParseBoardReply(ventrel::virtualboard::LoadState(Board().toStdString()).frame);
    QCOMPARE(QString::fromStdString(board.settings.indicativo), QString("JANELA"));
    QCOMPARE(board.settings.rabichoMs, 1200);
  }
};

QTEST_MAIN(WindowBoardLockTest)
#include "window_board_lock_test.moc"
