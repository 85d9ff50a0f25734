// "Monitorar Comunicação USB" and "Instalar Drivers USB": the launch goes out unexamined while its
// file is where the launch looks; when it is plainly not there, the window shows the box a write
// shows for a missing send.exe instead, whatever the system would (not) say.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "scripted.h"
#include "ui/MainWindow.h"

class HelperToolsTest : public QObject {
  Q_OBJECT

  QString before;
  QByteArray path;

 private slots:
  void init() {
    before = QDir::currentPath();
    path = qgetenv("PATH");
  }

  void cleanup() {
    QDir::setCurrent(before);
    qputenv("PATH", path);
  }

  void missingToolIsTold_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("where");  // "", "here", "folder", "path"
    QTest::addColumn<bool>("launched");
    for (const auto& [button, file] :
         {std::pair{"Button5", "monitor.exe"}, std::pair{"Button6", "drivers/install.exe"}}) {
      const QString tag = QString::fromLatin1(file) + ", ";
      QTest::newRow(qPrintable(tag + "missing")) << button << file << "" << false;
      QTest::newRow(qPrintable(tag + "there")) << button << file << "here" << true;
      // Not plainly missing: what the launch makes of it is the system's affair, as before.
      QTest::newRow(qPrintable(tag + "a folder of that name"))
          << button << file << "folder" << true;
    }
    // A bare name is looked for on PATH too; a name with a folder only where it says.
    QTest::newRow("monitor.exe, on PATH") << "Button5"
                                          << "monitor.exe"
                                          << "path" << true;
    QTest::newRow("drivers/install.exe, on PATH") << "Button6"
                                                  << "drivers/install.exe"
                                                  << "path" << false;
  }

  void missingToolIsTold() {
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, where);
    QFETCH(bool, launched);
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    QVERIFY(work.isValid() && elsewhere.isValid());
    QVERIFY(QDir::setCurrent(work.path()));
    if (where == "here" || where == "path") {
      const QDir folder(where == "here" ? work.path() : elsewhere.path());
      QVERIFY(folder.mkpath(QFileInfo(file).path()));
      QFile tool(folder.filePath(file));
      QVERIFY(tool.open(QIODevice::WriteOnly));
      if (where == "path") {
        qputenv("PATH", QFile::encodeName(QDir::toNativeSeparators(elsewhere.path())) +
                            QByteArray(1, QDir::listSeparator().toLatin1()) + path);
      }
    } else if (where == "folder") {
      QVERIFY(QDir(work.path()).mkpath(file));
    }

    ScriptedRunner runner;
    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    window.ShowTroubleshootPanel();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    prompts.messages.clear();  // the companion-file check of the empty working directory
    window.findChild<QPushButton*>(button)->click();

    QCOMPARE(prompts.errors, QStringList());
    if (launched) {
      QCOMPARE(runner.launches.size(), std::size_t{1});
      // Appended, not added to a literal, which MinGW's GCC 12 takes for an overlapping copy.
      std::string quoted(1, '"');
      quoted.append(file.toStdString()).push_back('"');
      QCOMPARE(runner.launches[0].file, quoted);
      QCOMPARE(prompts.messages, QStringList());
    } else {
      QCOMPARE(runner.launches.size(), std::size_t{0});
      QCOMPARE(prompts.messages,
               QStringList{"Erro: Arquivo " + file + " não foi encontrado!\nProcurado em: " +
                           QDir::toNativeSeparators(QDir(work.path()).absolutePath()) +
                           "\nCopie para essa pasta as ferramentas do fabricante da placa."});
    }
  }
};

QTEST_MAIN(HelperToolsTest)
#include "helper_tools_test.moc"
