// The message box and the default error box: their real Qt form, the error text template, the
// guard every command runs in, and Abort ending the program.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

#include "codec/error.h"
#include "modal.h"
#include "scripted.h"
#include "ui/ErrorBox.h"
#include "ui/Prompts.h"

namespace {

// Runs the real Qt message, error and file dialogs, and checks the error guard against scripted
// prompts that open no window. A prompt call returns once its dialog has closed, so a test sets up
// a ModalAnswer first; its callback copies what the dialog shows into a record owned by the test,
// then answers it. The checks follow when the prompt returns, with the watcher's Failure() before
// the record, whose defaults would otherwise be compared if no dialog was seen. Ending the program
// for real is left to a separate process.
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
  // `answer` is copied because the callback runs after this function has returned. `seen` is held
  // by reference, so the caller must declare it before the watcher it keeps.
  return std::make_unique<ModalAnswer<QMessageBox>>([&seen, answer](QMessageBox* box) {
    seen.found = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.centre = box->frameGeometry().center();
    // The list is appended to, so a second look at a box would double the labels without this; the
    // plain fields are just overwritten.
    seen.buttons.clear();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    // A box without a default button leaves the field as it was, empty in a fresh record.
    if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
    // Comes last because it closes the box, and the fields above have to be read while it is up.
    answer(box);
  });
}

// Types `name` into the dialog's name box and presses Open or Save, or presses Cancel when the
// name is empty, as a user does. selectFile() will not do: it leaves the box alone while the box
// has the focus, and the dialog then takes the folder it shows for the choice and stays up.
void Press(QFileDialog* dialog, const QString& name) {
  // These are the object names inside Qt's own widget dialog; a native system dialog has no such
  // children. A failed QVERIFY here returns from Press alone, leaving the dialog unanswered and
  // the test marked as failed.
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  QVERIFY(edit && buttons);
  QPushButton* button = buttons->button(QDialogButtonBox::Cancel);
  if (!name.isEmpty()) {
    edit->setText(name);
    // The button box holds Save or Open according to the accept mode, and asking it for the other
    // one gives null.
    button =
        buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                        : QDialogButtonBox::Open);
  }
  // click() on a disabled button does nothing, so without this check the dialog would stay up with
  // no hint of the cause.
  QVERIFY(button && button->isEnabled());
  button->click();
}

// The filter list as the dialog shows it.
QStringList ShownFilters(QFileDialog* dialog) {
  // Stays empty if the combo box is not found, which makes the caller's comparison fail rather
  // than crash.
  QStringList shown;
  if (auto* list = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
  }
  return shown;
}

// Compares the whole label, mnemonic mark included: "&OK" finds the button where "OK" does not.
// Gives null when nothing matches, so callers must test the result.
QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name has a `_data` twin once for each
// row of it. Both names have to change together.
class BoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void errorTextTemplate_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("body");
    const QString tail =
        "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
    // `+` binds tighter than `<<`, so the tail joins the expected body and does not become a third
    // column.
    QTest::newRow("gets a full stop") << "Invalid stream operation"
                                      << "Invalid stream operation." + tail;
    QTest::newRow("keeps its full stop") << "Done."
                                         << "Done." + tail;
    QTest::newRow("quoted") << "\"1X\" is an invalid integer"
                            << "\"1X\" is an invalid integer." + tail;
    // An empty message does not end in a full stop, so it gets one like any other and the body
    // starts with a lone ".".
    QTest::newRow("empty") << ""
                           << "." + tail;
  }

  void errorTextTemplate() {
    QFETCH(QString, message);
    QFETCH(QString, body);
    QCOMPARE(ventrel::ui::ErrorBoxText(message), body);
  }

  // The separator is a parameter, so the Windows rows can be checked on any system.
  void fileNamesShowTheSystemsSeparators_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Windows") << "C:/Users/ana/Área de trabalho/board.rpcfg" << QChar('\\')
                             << "C:\\Users\\ana\\Área de trabalho\\board.rpcfg";
    // Both leading slashes must turn as well, or the name would no longer point to a share.
    QTest::newRow("Windows share")
        << "//server/configs/board.rpcfg" << QChar('\\') << "\\\\server\\configs\\board.rpcfg";
    QTest::newRow("Linux") << "/home/ana/board.rpcfg" << QChar('/') << "/home/ana/board.rpcfg";
    // An empty name is what a cancelled dialog returns, and it must stay empty for callers to
    // recognise it.
    QTest::newRow("cancelled") << "" << QChar('\\') << "";
  }

  void fileNamesShowTheSystemsSeparators() {
    QFETCH(QString, chosen);
    QFETCH(QChar, separator);
    QFETCH(QString, shown);
    QCOMPARE(ventrel::ui::NativeFileName(chosen, separator), shown);
    // This system's own separators by default.
    QCOMPARE(ventrel::ui::NativeFileName(chosen), QDir::toNativeSeparators(chosen));
  }

  void guardShowsEscapedErrors() {
    ScriptedPrompts prompts;
    bool after = false;
    ventrel::ui::RunGuarded(prompts, [&] {
      // The throw leaves the command at once, so `after` must still be false at the end: the guard
      // catches the error but does not resume the command.
      throw ventrel::Error("Unable to open file \"x\": No such file or directory");
      after = true;
    });
    // A standard exception outside the program's own Error type is caught too, and its what() text
    // is shown.
    ventrel::ui::RunGuarded(prompts, [] { throw std::runtime_error("other"); });
    // A command that ends normally shows nothing, hence two errors from three calls.
    ventrel::ui::RunGuarded(prompts, [] {});
    QCOMPARE(prompts.errors,
             QStringList({"Unable to open file \"x\": No such file or directory", "other"}));
    QVERIFY(!after);
    QVERIFY(!prompts.ended);
  }

  // The scripted prompts record the ending in `ended` instead of leaving the process, so the test
  // can go on to check it.
  void guardEndsTheProgramOnAbort() {
    ScriptedPrompts prompts;
    prompts.abortOnError = true;
    ventrel::ui::RunGuarded(prompts, [] { throw ventrel::Error("bad"); });
    QVERIFY(prompts.ended);
  }

  void realMessageBox() {
    ventrel::ui::QtPrompts prompts;
    SeenBox seen;
    // Has to exist before ShowMessage, which does not return until something closes the box.
    // Escape works here because Qt takes a box's sole button as its escape button.
    const auto watch =
        WhenBoxShows(seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    prompts.ShowMessage("Configurações salvas com sucesso!\n/tmp/a.rpcfg");
    QCOMPARE(watch->Failure(), QString());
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
    // The box must open while the corner window is the active one, or the test would not show that
    // its place is ignored.
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    ventrel::ui::QtPrompts prompts;
    SeenBox seen;
    const auto watch =
        WhenBoxShows(seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    prompts.ShowMessage("Configurações carregadas!");
    QCOMPARE(watch->Failure(), QString());
    QVERIFY(seen.found);
    // The frame is centred, not the client area: offscreen windows have a 2-pixel frame.
    const QPoint screenCentre = owner.screen()->availableGeometry().center();
    const QPoint off = seen.centre - screenCentre;
    // QRect::center() works in whole pixels (0 to 99 gives 49), so rounding may set two centred
    // rectangles one pixel apart.
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
             qPrintable(QString("box centre %1,%2 vs screen centre %3,%4")
                            .arg(seen.centre.x())
                            .arg(seen.centre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
  }

  // "\r\n" must give one line break, not two, and a lone "\r" one as well: "a\r\nb\rc" is shown as
  // "a\nb\nc".
  void realMessageBoxBreaksLinesAtCarriageReturns() {
    ventrel::ui::QtPrompts prompts;
    SeenBox seen;
    const auto watch = WhenBoxShows(seen, [](QMessageBox* box) { box->defaultButton()->click(); });
    prompts.ShowMessage("a\r\nb\rc");
    QCOMPARE(watch->Failure(), QString());
    QCOMPARE(seen.text, QString("a\nb\nc"));
  }

  void realErrorBox_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("abort");
    QTest::newRow("OK") << "&OK" << false;
    QTest::newRow("Abort") << "Abort" << true;
    // An empty label stands for the Escape key, which must count as OK and never as Abort.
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
        // If the label is not found nothing is pressed, and the box left standing shows up in the
        // watcher's Failure().
        button->click();
      }
    });
    // ShowError reports the choice, true for Abort, and does not end the program itself; that is
    // why the Abort row can run in this process.
    QCOMPARE(prompts.ShowError("Invalid stream operation"), abort);
    QCOMPARE(watch->Failure(), QString());
    QVERIFY(seen.found);
    QCOMPARE(seen.title, QString("Ventrel v1.5"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QString("Invalid stream operation.\n\nPress OK to ignore and risk data "
                                "corruption.\nPress Abort to kill the program."));
    // Button order follows the platform's style, so the count and the labels are checked without
    // it.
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
    // Both dialogs of a run write to this one record, so the second overwrites the first.
    // `confirmsOverwrite` starts as true so that its check fails if no dialog was looked at.
    struct Seen {
      QString title, suffix, folder;
      QStringList filters, shownFilters;
      bool confirmsOverwrite = true;
    } seen;
    // Answers the next dialog with `typed`, or cancels it when that is empty.
    auto answer = [&seen](const QString& typed) {
      return std::make_unique<ModalAnswer<QFileDialog>>([&seen, typed](QFileDialog* dialog) {
        seen.title = dialog->windowTitle();
        seen.suffix = dialog->defaultSuffix();
        seen.filters = dialog->nameFilters();
        seen.shownFilters = ShownFilters(dialog);
        seen.folder = dialog->directory().absolutePath();
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        Press(dialog, typed);
      });
    };
    auto ask = [&] { return save ? prompts.SaveFileName() : prompts.OpenFileName(); };

    // No file named board is created, so the open row also expects a name that does not exist to
    // be returned.
    auto typing = answer(dir.filePath("board"));
    const QString typed = ask();
    QCOMPARE(typing->Failure(), QString());
    // A single answer must be enough, with no further question from the dialog.
    QCOMPARE(typing->Answered(), 1);
    // Removed before the next dialog opens, or it could type its name where a cancel is wanted.
    typing.reset();
    QCOMPARE(typed, dir.filePath("board.rpcfg"));  // a name without extension gets ".rpcfg"
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.suffix, QString("rpcfg"));
    QCOMPARE(seen.filters, QStringList({"Arquivo de Configuração (*.rpcfg)"}));
    // The list shows the description without the "(*.rpcfg)" pattern, which stays in
    // nameFilters().
    QCOMPARE(seen.shownFilters, QStringList({"Arquivo de Configuração"}));
    QVERIFY(!seen.confirmsOverwrite);

    const auto cancelling = answer(QString());
    const QString cancelled = ask();
    QCOMPARE(cancelling->Failure(), QString());
    QCOMPARE(cancelled, QString());
    QCOMPARE(seen.folder, QDir(dir.path()).absolutePath());  // opens where the last file was
  }

  // Each dialog opens where its own last file was; Save, until it has one, where Load's was.
  void eachFileDialogKeepsItsFolder() {
    QTemporaryDir loads, saves;
    QVERIFY(loads.isValid() && saves.isValid());
    ventrel::ui::QtPrompts prompts;
    QStringList opened;
    auto answer = [&opened](const QString& typed) {
      return std::make_unique<ModalAnswer<QFileDialog>>([&opened, typed](QFileDialog* dialog) {
        opened << dialog->directory().absolutePath();
        Press(dialog, typed);
      });
    };
    const QString loadsPath = QDir(loads.path()).absolutePath();
    const QString savesPath = QDir(saves.path()).absolutePath();
    const struct {
      bool save;
      QString typed;
    } steps[] = {{false, loads.filePath("a.rpcfg")},
                 {true, saves.filePath("b.rpcfg")},
                 {false, QString()},
                 {true, QString()},
                 {false, QString()}};
    for (const auto& step : steps) {
      // Lives for one step, so each dialog meets just its own answer.
      const auto watch = answer(step.typed);
      const QString chosen = step.save ? prompts.SaveFileName() : prompts.OpenFileName();
      QCOMPARE(watch->Failure(), QString());
      QCOMPARE(chosen, step.typed);
    }
    // The first folder is skipped because nothing has been chosen yet to determine it. Then Save
    // opens in Load's folder, having none of its own; Load returns to its own; Save now has its
    // own; and the last Load shows that the cancelled dialogs changed nothing.
    QCOMPARE(opened.mid(1), QStringList({loadsPath, loadsPath, savesPath, loadsPath}));
  }

  // The file name typed while the name box has the focus, as it has once the dialog is active:
  // the case where a selectFile() answer left the box empty and the dialog never closed.
  void realFileDialogTakesANameTypedWithTheFocus() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ventrel::ui::QtPrompts prompts;
    bool focused = false;
    const ModalAnswer<QFileDialog> typing([&](QFileDialog* dialog) {
      dialog->activateWindow();
      // Waits up to 3 seconds while events are still handled. The result is checked after the
      // dialog has closed, so a missed focus still gets the dialog answered.
      focused = QTest::qWaitFor(
          [dialog] {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            return edit && edit->hasFocus();
          },
          3000);
      Press(dialog, dir.filePath("focused"));
    });
    const QString chosen = prompts.OpenFileName();
    QCOMPARE(typing.Failure(), QString());
    QCOMPARE(chosen, dir.filePath("focused.rpcfg"));
    QVERIFY(focused);
  }

  // A dialog that ignores its answer is closed after a few seconds and named, not waited on.
  void aModalWindowThatStaysUpFailsInsteadOfHanging() {
    // The callback does nothing on purpose, and the 300 ms replace the longer default wait to keep
    // the test short.
    const ModalAnswer<QFileDialog> ignoring([](QFileDialog*) {}, std::chrono::milliseconds(300));
    ventrel::ui::QtPrompts prompts;
    // Closing the dialog by force counts as a cancel, so the name comes back empty.
    QCOMPARE(prompts.OpenFileName(), QString());
    QVERIFY2(ignoring.Failure().startsWith("QFileDialog \"Carregar Arquivo de Configuração\" was "
                                           "still up 300 ms after its answer"),
             qPrintable(ignoring.Failure()));
  }

  // Runs in its own process because a real Abort would take the test program down with it.
  void abortEndsTheProgramAtOnceWithCodeZero() {
    QProcess probe;
    probe.start(QStringLiteral(VENTREL_ABORT_PROBE), {});
    QVERIFY(probe.waitForFinished(60000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    // Exit code 0 alone would not tell an immediate end from a program that carried on and
    // finished normally, so the output is searched too.
    QVERIFY(!probe.readAllStandardOutput().contains("went on"));
  }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(BoxesTest)
#include "boxes_test.moc"
