// The companion-file check at start, run in a temporary working directory.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "link/tools.h"
#include "scripted.h"
#include "ui/MainWindow.h"

namespace {

// The start check's own text, the first line of each box.
QStringList FirstLines(const QStringList& messages) {
  QStringList lines;
  // Section 0 to 0 is the text before the first newline; a message without one comes through
  // whole.
  for (const QString& message : messages) lines << message.section(QLatin1Char('\n'), 0, 0);
  return lines;
}

// The line after it names the working directory first, as the user finds it.
bool NamesWorkingDirectory(const QString& message) {
  const QString searched = message.section(QLatin1Char('\n'), 1, 1);
  const QString folder = QDir::toNativeSeparators(QDir::currentPath());
  // The equality covers a search in one folder, the "; " form a list of several. A bare prefix
  // test would let /tmp/ab pass for /tmp/a.
  return searched == "Procurado em: " + folder ||
         searched.startsWith("Procurado em: " + folder + "; ");
}

}  // namespace

// Each test prepares a temporary folder, makes it the working directory and builds a MainWindow,
// whose constructor runs the check. The working directory belongs to the whole process, so the
// tests share it and have to put it back.
class StartTest : public QObject {
  Q_OBJECT

  QString home;

 private slots:
  void initTestCase() { home = QDir::currentPath(); }
  // Runs after a failed test too. The test's QTemporaryDir is already gone by then, so without
  // this the process would stay in a deleted folder.
  void cleanup() { QDir::setCurrent(home); }

  void checksEachCompanionFileInOrder_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    const QStringList all = [] {
      QStringList names;
      for (const std::string& name : ventrel::RequiredCompanionFiles()) {
        names << QString::fromStdString(name);
      }
      return names;
    }();
    QTest::newRow("all present") << all << QStringList();
    QTest::newRow("none present") << QStringList() << QStringList();
    QTest::newRow("all folders") << QStringList() << all;
    // Three rows for each name, besides the three fixed ones: with 4 names, 3 + 3 * 4 = 15 rows.
    for (const QString& name : all) {
      QStringList others = all;
      others.removeAll(name);
      QTest::newRow(qPrintable("only " + name + " missing")) << others << QStringList();
      QTest::newRow(qPrintable("only " + name + " present"))
          << QStringList({name}) << QStringList();
      // A folder of the file's name is no file.
      QTest::newRow(qPrintable("only " + name + " a folder")) << others << QStringList({name});
    }
  }

  void checksEachCompanionFileInOrder() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : files) {
      // An empty file is enough, as the check asks only whether it is there. The QFile closes at
      // the end of each round.
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    for (const QString& name : folders) QVERIFY(QDir(dir.path()).mkdir(name));
    QVERIFY(QDir::setCurrent(dir.path()));

    QStringList expected;
    // Built in the order of RequiredCompanionFiles(), so the list comparison below checks the
    // order of the boxes as well as their number. Names in `folders` are not in `files` and so
    // count as missing.
    for (const std::string& name : ventrel::RequiredCompanionFiles()) {
      if (!files.contains(QString::fromStdString(name))) {
        expected << QString::fromStdString(ventrel::MissingFileMessage(name));
      }
    }
    ScriptedRunner runner;
    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    QCOMPARE(FirstLines(prompts.messages), expected);
    for (const QString& message : prompts.messages) {
      QVERIFY2(NamesWorkingDirectory(message), qPrintable(message));
      QVERIFY2(message.endsWith(" as ferramentas do fabricante da placa."), qPrintable(message));
    }
    QCOMPARE(window.TerminateRequested(), !expected.isEmpty());
    // The check itself starts no tool, whether files are missing or not.
    QVERIFY(runner.runs.empty() && runner.launches.empty());
  }

  void looksInTheWorkingDirectoryNotBesideTheProgram() {
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    ScriptedRunner runner;
    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    QVERIFY(window.TerminateRequested());
    // The folder is empty, so the first box is for the first name on the list.
    QCOMPARE(FirstLines(prompts.messages).first(),
             QString("Erro: Arquivo reaper.exe não foi encontrado!"));
    QVERIFY2(NamesWorkingDirectory(prompts.messages.first()), qPrintable(prompts.messages.first()));
  }

  void followsSymbolicLinks() {
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shortcut file on Windows, which no file test follows");
#endif
    QTemporaryDir dir;
    for (const std::string& name : ventrel::RequiredCompanionFiles()) {
      // The file lies under another name, for example reaper.exe.real, so that the required name
      // exists only as a link.
      const QString target = dir.filePath(QString::fromStdString(name) + ".real");
      QFile file(target);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(QFile::link(target, dir.filePath(QString::fromStdString(name))));
    }
    // A dangling link counts as missing, and so does a link to a folder.
    const std::string first = ventrel::RequiredCompanionFiles().front();
    QVERIFY(QFile::remove(dir.filePath(QString::fromStdString(first) + ".real")));
    const std::string last = ventrel::RequiredCompanionFiles().back();
    const QString lastLink = dir.filePath(QString::fromStdString(last));
    // QFile::link does not replace an existing name, so the old link has to go before the one to
    // the folder is made.
    QVERIFY(QFile::remove(lastLink));
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(QFile::link(dir.filePath("folder"), lastLink));
    QVERIFY(QDir::setCurrent(dir.path()));
    ScriptedRunner runner;
    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    // Links between the first and the last name still lead to files and must bring no box. Two
    // boxes are expected, so the list needs at least two names.
    QCOMPARE(FirstLines(prompts.messages),
             QStringList({QString::fromStdString(ventrel::MissingFileMessage(first)),
                          QString::fromStdString(ventrel::MissingFileMessage(last))}));
  }
};

QTEST_MAIN(StartTest)
#include "start_test.moc"
