// The message box and the default error box: their real Qt form, the error text template, the
// guard every command runs in, and Abort ending the program.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <stdexcept>

#include "codec/error.h"
#include "modal.h"
#include "scripted.h"
#include "ui/MessageBoxes.h"

namespace {

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  QPoint centre;
  bool found = false;
};

// Looks at the modal box whenever it is up, then lets `answer` close it.
std::unique_ptr<ModalAnswer<QMessageBox>> WhenBoxShows(SeenBox& seen,
                                                       std::function<void(QMessageBox*)> answer) {
  return std::make_unique<ModalAnswer<QMessageBox>>([&seen, answer](QMessageBox* box) {
    seen.found = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.centre = box->frameGeometry().center();
    seen.buttons.clear();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
    answer(box);
  });
}

QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

}  // namespace

class BoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void errorTextTemplate_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("body");
    const QString tail =
        "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
    QTest::newRow("gets a full stop") << "Invalid stream operation"
                                      << "Invalid stream operation." + tail;
    QTest::newRow("keeps its full stop") << "Done."
                                         << "Done." + tail;
    QTest::newRow("quoted") << "\"1X\" is an invalid integer"
                            << "\"1X\" is an invalid integer." + tail;
    QTest::newRow("empty") << ""
                           << "." + tail;
  }

  void errorTextTemplate() {
    QFETCH(QString, message);
    QFETCH(QString, body);
    QCOMPARE(ventrel::ui::ErrorBoxText(message), body);
  }

  void guardShowsEscapedErrors() {
    ScriptedPrompts prompts;
    bool after = false;
    ventrel::ui::RunGuarded(prompts, [&] {
      throw ventrel::Error("Unable to open file \"x\": No such file or directory");
      after = true;
    });
    ventrel::ui::RunGuarded(prompts, [] { throw std::runtime_error("other"); });
    ventrel::ui::RunGuarded(prompts, [] {});
    QCOMPARE(prompts.errors,
             QStringList({"Unable to open file \"x\": No such file or directory", "other"}));
    QVERIFY(!after);
    QVERIFY(!prompts.ended);
  }

  void guardEndsTheProgramOnAbort() {
    ScriptedPrompts prompts;
    prompts.abortOnError = true;
    ventrel::ui::RunGuarded(prompts, [] { throw ventrel::Error("bad"); });
    QVERIFY(prompts.ended);
  }

  void realMessageBox() {
    ventrel::ui::QtPrompts prompts;
    SeenBox seen;
    const auto watch =
        WhenBoxShows(seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    prompts.ShowMessage("Configurações salvas com sucesso!\n/tmp/a.rpcfg");
    QVERIFY(seen.found);
    QCOMPARE(seen.title, QString("Ventrel v1.5"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.text, QString("Configurações salvas com sucesso!\n/tmp/a.rpcfg"));
    QCOMPARE(seen.buttons, QStringList({"&OK"}));
    QCOMPARE(seen.defaultButton, QString("&OK"));
  }

  void realBoxStandsInTheMiddleOfTheScreen() {
    // An owner in a corner of the screen must not pull the box towards it.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    ventrel::ui::QtPrompts prompts;
    SeenBox seen;
    const auto watch =
        WhenBoxShows(seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    prompts.ShowMessage("Configurações carregadas!");
    QVERIFY(seen.found);
    const QPoint screenCentre = owner.screen()->availableGeometry().center();
    QVERIFY2((seen.centre - screenCentre).manhattanLength() <= 8,
             qPrintable(QString("box centre %1,%2 vs screen centre %3,%4")
                            .arg(seen.centre.x())
                            .arg(seen.centre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
  }

  void realMessageBoxBreaksLinesAtCarriageReturns() {
    ventrel::ui::QtPrompts prompts;
    SeenBox seen;
    const auto watch = WhenBoxShows(seen, [](QMessageBox* box) { box->defaultButton()->click(); });
    prompts.ShowMessage("a\r\nb\rc");
    QCOMPARE(seen.text, QString("a\nb\nc"));
  }

  void realErrorBox_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("abort");
    QTest::newRow("OK") << "&OK" << false;
    QTest::newRow("Abort") << "Abort" << true;
    QTest::newRow("Esc") << "" << false;
  }

  void realErrorBox() {
    QFETCH(QString, press);
    QFETCH(bool, abort);
    ventrel::ui::QtPrompts prompts;
    SeenBox seen;
    const auto watch = WhenBoxShows(seen, [press](QMessageBox* box) {
      if (press.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (QAbstractButton* button = ButtonNamed(box, press)) {
        button->click();
      }
    });
    QCOMPARE(prompts.ShowError("Invalid stream operation"), abort);
    QVERIFY(seen.found);
    QCOMPARE(seen.title, QString("Ventrel v1.5"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QString("Invalid stream operation.\n\nPress OK to ignore and risk data "
                                "corruption.\nPress Abort to kill the program."));
    QCOMPARE(seen.buttons.size(), 2);
    QVERIFY(seen.buttons.contains("&OK") && seen.buttons.contains("Abort"));
    QCOMPARE(seen.defaultButton, QString("&OK"));
  }

  void realFileDialogs_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::newRow("save") << true << "Salvar Arquivo de Configuração";
    QTest::newRow("open") << false << "Carregar Arquivo de Configuração";
  }

  void realFileDialogs() {
    QFETCH(bool, save);
    QFETCH(QString, title);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ventrel::ui::QtPrompts prompts;
    struct Seen {
      QString title, suffix, folder;
      QStringList filters;
      bool confirmsOverwrite = true;
    } seen;
    // Answers the next dialog with `typed`, or cancels it when that is empty.
    auto answer = [&seen](const QString& typed) {
      return std::make_unique<ModalAnswer<QFileDialog>>([&seen, typed](QFileDialog* dialog) {
        seen.title = dialog->windowTitle();
        seen.suffix = dialog->defaultSuffix();
        seen.filters = dialog->nameFilters();
        seen.folder = dialog->directory().absolutePath();
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        if (typed.isEmpty()) {
          dialog->reject();
        } else {
          dialog->selectFile(typed);
          QMetaObject::invokeMethod(dialog, "accept");
        }
      });
    };
    auto ask = [&] { return save ? prompts.SaveFileName() : prompts.OpenFileName(); };

    auto typing = answer(dir.filePath("board"));
    const QString typed = ask();
    typing.reset();
    QCOMPARE(typed, dir.filePath("board.rpcfg"));  // a name without extension gets ".rpcfg"
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.suffix, QString("rpcfg"));
    QCOMPARE(seen.filters, QStringList({"Arquivo de Configuração (*.rpcfg)"}));
    QVERIFY(!seen.confirmsOverwrite);

    const auto cancelling = answer(QString());
    QCOMPARE(ask(), QString());                              // cancelled
    QCOMPARE(seen.folder, QDir(dir.path()).absolutePath());  // opens where the last file was
  }

  void abortEndsTheProgramAtOnceWithCodeZero() {
    QProcess probe;
    probe.start(QStringLiteral(VENTREL_ABORT_PROBE), {});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY(!probe.readAllStandardOutput().contains("went on"));
  }
};

QTEST_MAIN(BoxesTest)
#include "boxes_test.moc"
