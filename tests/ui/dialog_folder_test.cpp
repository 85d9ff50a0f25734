// The open and save dialogs start in the user's documents folder, else the home folder, never
// in the working directory (the tools' folder); after a choice each keeps its folder as before.
// The real dialogs, asked where they opened.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "modal.h"
#include "ui/Prompts.h"

namespace {

// The folder the dialog opened in, after answering it with `typed` (empty: cancel).
QString OpenedIn(ventrel::ui::QtPrompts& prompts, bool save, const QString& typed = {}) {
  QString folder;
  const ModalAnswer<QFileDialog> answer([&folder, typed](QFileDialog* dialog) {
    folder = dialog->directory().absolutePath();
    if (typed.isEmpty()) {
      dialog->reject();
      return;
    }
    // Typed into the name box and Open pressed, as a user does: selectFile() leaves a focused
    // box alone.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !buttons) return;
    edit->setText(typed);
    if (QPushButton* open = buttons->button(QDialogButtonBox::Open)) open->click();
  });
  const QString chosen = save ? prompts.SaveFileName() : prompts.OpenFileName();
  if (!answer.Failure().isEmpty()) return "<" + answer.Failure() + ">";
  if (chosen != typed) return "<chose " + chosen + ">";
  return folder;
}

}  // namespace

class DialogFolderTest : public QObject {
  Q_OBJECT

  QString before;
  QTemporaryDir tools;

 private slots:
  void initTestCase() {
    QVERIFY(tools.isValid());
    before = QDir::currentPath();
    // The menu entry starts the window in the tools' folder.
    QVERIFY(QDir::setCurrent(tools.path()));
  }

  void cleanupTestCase() { QDir::setCurrent(before); }

#ifndef Q_OS_WIN
  // XDG's documents folder as user-dirs.dirs names it, Qt's default for it, or the home folder.
  void startsInTheDocumentsFolder_data() {
    QTest::addColumn<QString>("userDirs");     // the line of user-dirs.dirs; none when empty
    QTest::addColumn<QStringList>("folders");  // made in the home folder
    QTest::addColumn<QString>("start");        // relative to the home folder
    QTest::newRow("named") << "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\""
                           << QStringList{"Documentos", "Documents"} << "Documentos";
    QTest::newRow("named by a full path")
        << "XDG_DOCUMENTS_DIR=\"%1/Papéis\"" << QStringList{"Papéis"} << "Papéis";
    QTest::newRow("not named") << "" << QStringList{"Documents"} << "Documents";
    QTest::newRow("none") << "" << QStringList() << ".";
    QTest::newRow("named but missing")
        << "XDG_DOCUMENTS_DIR=\"$HOME/Sumido\"" << QStringList{"Documents"} << ".";
    QTest::newRow("the home folder itself")
        << "XDG_DOCUMENTS_DIR=\"$HOME/\"" << QStringList() << ".";
  }

  void startsInTheDocumentsFolder() {
    QFETCH(QString, userDirs);
    QFETCH(QStringList, folders);
    QFETCH(QString, start);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QDir homeDir(home.path());
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    for (const QString& folder : folders) QVERIFY(homeDir.mkpath(folder));
    if (!userDirs.isEmpty()) {
      QVERIFY(homeDir.mkpath(".config"));
      QFile file(homeDir.filePath(".config/user-dirs.dirs"));
      QVERIFY(file.open(QIODevice::WriteOnly));
      const QString line = userDirs.contains("%1") ? userDirs.arg(home.path()) : userDirs;
      file.write((line + "\n").toUtf8());
    }
    const QString expected = QDir::cleanPath(homeDir.absoluteFilePath(start));
    for (const bool save : {false, true}) {
      ventrel::ui::QtPrompts prompts;
      QCOMPARE(OpenedIn(prompts, save), expected);
    }
  }
#endif

  // Never the working directory; the documents folder where it is there. After a choice the
  // dialog keeps that folder, and Save starts where Load's file was.
  void remembersTheFolderAfterAChoice() {
#ifndef Q_OS_WIN
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
#endif
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    QVERIFY(QDir(first).absolutePath() != QDir(tools.path()).absolutePath());
    QTemporaryDir chosen;
    QVERIFY(chosen.isValid());
    const QString chosenFolder = QDir(chosen.path()).absolutePath();
    ventrel::ui::QtPrompts prompts;
    QCOMPARE(OpenedIn(prompts, false, chosen.filePath("a.rpcfg")), QDir(first).absolutePath());
    QCOMPARE(OpenedIn(prompts, false), chosenFolder);
    QCOMPARE(OpenedIn(prompts, true), chosenFolder);
  }
};

QTEST_MAIN(DialogFolderTest)
#include "dialog_folder_test.moc"
