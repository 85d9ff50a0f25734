// A settings file named on the command line or dropped onto the window loads exactly as one
// chosen in the open dialog; only a drag of a single local file is taken.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "scripted.h"
#include "ui/FileDrop.h"
#include "ui/MainWindow.h"

namespace {

enum class Way { kDialog, kCommandLine, kDrop };

// What a load left behind: the boxes, every value shown, the config box, where the dialog goes.
struct Outcome {
  QStringList messages, errors, values, openedWithoutDialog;
  bool operator==(const Outcome&) const = default;
};

// How QCOMPARE prints it.
char* toString(const Outcome& outcome) {
  return QTest::toString(QStringList{"messages: " + outcome.messages.join('|'),
                                     "errors: " + outcome.errors.join('|'),
                                     "values: " + outcome.values.join('|')}
                             .join("; "));
}

std::unique_ptr<QMimeData> FileUrls(const QStringList& names) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& name : names) urls << QUrl::fromLocalFile(name);
  data->setUrls(urls);
  return data;
}

// Whether `target` takes the drag as it enters; the drop follows when it does.
bool Drag(QWidget* target, const QMimeData* data, bool drop) {
  const QPoint middle = target->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted() || !drop) return enter.isAccepted();
  QDropEvent dropped(QPointF(middle), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
  return dropped.isAccepted();
}

}  // namespace

class FileOpenTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(dir.path()).absoluteFilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
    file.write(bytes);
    return path;
  }

  Outcome LoadBy(Way way, const QString& path) {
    ScriptedRunner runner;
    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qWarning("window not exposed");
    prompts.messages.clear();  // the companion-file check of the test's working directory
    switch (way) {
      case Way::kDialog:
        prompts.openNames << path;
        window.findChild<QPushButton*>("Button3")->click();
        break;
      case Way::kCommandLine:
        window.OpenFile(path);
        break;
      case Way::kDrop: {
        const auto data = FileUrls({path});
        if (!Drag(&window, data.get(), true)) qWarning("drop refused");
        // Loaded after the drop has returned, from the event loop.
        if (!QTest::qWaitFor(
                [&] { return !prompts.messages.isEmpty() || !prompts.errors.isEmpty(); }, 20000))
          qWarning("nothing came of the drop within 20 s");
        break;
      }
    }
    QStringList values;
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) values << edit->text();
    for (QComboBox* list : window.findChildren<QComboBox*>())
      values << QString::number(list->currentIndex());
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
      values << QString::number(box->isChecked());
    return {prompts.messages, prompts.errors, values, prompts.openedWithoutDialog};
  }

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }

  // Good, bad and missing files, with and without the extension: the same boxes and values
  // whichever way the file came.
  void loadsAsTheOpenDialogDoes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::newRow("settings") << "a b.rpcfg" << QByteArray("MUFCMUNERTIwODMwMTg1MTA5OTk=") << true;
    QTest::newRow("other extension")
        << "notes.txt" << QByteArray("MUFCMUNERTIwODMwMTg1MTA5OTk=") << true;
    QTest::newRow("not Base64") << "bad.rpcfg" << QByteArray("!!!! ????") << false;
    QTest::newRow("a picture") << "icon.png" << QByteArray("\x89PNG\r\n\x1a\n", 8) << false;
    QTest::newRow("bad field") << "field.rpcfg" << QByteArray("MUFCMUNERTFYNTIxMTgwMDA4MDA=")
                               << false;
    QTest::newRow("missing") << "absent.rpcfg" << QByteArray() << false;
  }

  void loadsAsTheOpenDialogDoes() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    const QString path = QTest::currentDataTag() == QByteArray("missing")
                             ? QDir(dir.path()).absoluteFilePath(name)
                             : WriteFile(name, bytes);
    const Outcome byDialog = LoadBy(Way::kDialog, path);
    QCOMPARE(byDialog.messages.size(), loads ? 1 : 0);
    QCOMPARE(byDialog.errors.size(), loads ? 0 : 1);
    if (loads)
      QCOMPARE(byDialog.messages[0],
               "Arquivo de configuração carregado!\n" + QDir::toNativeSeparators(path));
    for (const Way way : {Way::kCommandLine, Way::kDrop}) {
      Outcome other = LoadBy(way, path);
      // Only these tell the dialog where the file was; the dialog learnt it itself.
      QCOMPARE(other.openedWithoutDialog, QStringList({path}));
      other.openedWithoutDialog.clear();
      QCOMPARE(other, byDialog);
    }
  }

  // Only one local file that is no folder is taken; anything else gets no drop cursor.
  void takesOnlyASingleLocalFile_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("one file") << 0 << true;
    QTest::newRow("two files") << 1 << false;
    QTest::newRow("a folder") << 2 << false;
    QTest::newRow("a web address") << 3 << false;
    QTest::newRow("text") << 4 << false;
  }

  void takesOnlyASingleLocalFile() {
    QFETCH(int, kind);
    QFETCH(bool, taken);
    const QString file = WriteFile("drag.rpcfg", "MUFCMUNERTIwODMwMTg1MTA5OTk=");
    auto data = std::make_unique<QMimeData>();
    if (kind == 0) data = FileUrls({file});
    if (kind == 1) data = FileUrls({file, file});
    if (kind == 2) data = FileUrls({dir.path()});
    if (kind == 3) data->setUrls({QUrl("https://example.org/a.rpcfg")});
    if (kind == 4) data->setText("AB1");
    QCOMPARE(ventrel::ui::DroppedFileName(data.get()).isEmpty(), !taken);

    ScriptedRunner runner;
    ScriptedPrompts prompts;
    ventrel::ui::MainWindow window(runner, prompts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(Drag(&window, data.get(), false), taken);
    // Over the callsign box a file is taken too; other drags stay the box's own.
    auto* callsign = window.findChild<QLineEdit*>("edtIndicativo");
    if (taken) QVERIFY(Drag(callsign, data.get(), false));
  }

  // After a file came from outside, the open dialog starts in its folder, as after choosing it.
  void openDialogFollowsAFileOpenedWithoutIt() {
    QTemporaryDir other;
    QVERIFY(other.isValid());
    ventrel::ui::QtPrompts prompts;
    prompts.OpenedWithoutDialog(QDir(other.path()).absoluteFilePath("x.rpcfg"));
    QString folder;
    const ModalAnswer<QFileDialog> cancel([&folder](QFileDialog* dialog) {
      folder = dialog->directory().absolutePath();
      dialog->reject();
    });
    QCOMPARE(prompts.OpenFileName(), QString());
    QCOMPARE(cancel.Failure(), QString());
    QCOMPARE(folder, QDir(other.path()).absolutePath());
  }
};

QTEST_MAIN(FileOpenTest)
#include "file_open_test.moc"
