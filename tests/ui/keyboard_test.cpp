// The window with the keyboard alone: the tab order reaches every command and shows where the
// focus is, and a user writes, saves and loads with key presses only, answering the real file
// dialogs and boxes with keys too.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "link/tools.h"
#include "modal.h"
#include "scripted.h"
#include "ui/FirmwareDialog.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"

namespace {

// Keys for the focused widget, as the keyboard sends them: through the window.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  if (!focused) {
    qFatal("nothing has the focus for key %d; active window %s", key,
           QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                        : "none");
  }
  QTest::keyClick(focused, key, modifiers);
}

void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

QString Focused() {
  QWidget* focused = QApplication::focusWidget();
  return focused ? focused->objectName() : QStringLiteral("<none>");
}

// Answers every modal window with keys: a file dialog gets `name` typed into its name box and
// Enter, a message box Enter on its default button.
class KeyAnswers {
 public:
  KeyAnswers()
      : answer_([this](QDialog* dialog) {
          if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            Name(files);
          } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            texts << box->text();
            box->activateWindow();
            if (QTest::qWaitForWindowActive(box)) Key(Qt::Key_Return);
          }
        }) {}

  QString Failure() const { return answer_.Failure(); }

  QString name;
  QStringList texts;
  QStringList folders;

 private:
  void Name(QFileDialog* dialog) {
    folders << dialog->directory().absolutePath();
    dialog->activateWindow();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit || !QTest::qWaitFor([edit] { return edit->hasFocus(); }, 3000)) return;
    Type(name);
    Key(Qt::Key_Return);
  }

  ModalAnswer<QDialog> answer_;
};

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  QString home;
  std::unique_ptr<ScriptedRunner> runner;
  std::unique_ptr<ventrel::ui::QtPrompts> prompts;
  std::unique_ptr<ventrel::ui::MainWindow> window;
  std::unique_ptr<ventrel::ui::FirmwareDialog> firmware;

  template <class T = QWidget>
  T* Find(const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }

  // Tab until `name` has the focus; fails after a whole round.
  bool TabTo(const QString& name) {
    for (int i = 0; i < 40 && Focused() != name; ++i) Key(Qt::Key_Tab);
    return Focused() == name;
  }

  // A window manager hands the activation back when a box closes; offscreen there is none.
  bool BackToTheWindow() {
    window->activateWindow();
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, 3000);
  }

  QStringList Values() {
    return {Find<QCheckBox>("chkBeaconAtivo")->isChecked() ? "1" : "0",
            Find<QLineEdit>("edtIndicativo")->text(),
            Find<QLineEdit>("EdtIntervalo")->text(),
            Find<QComboBox>("cmbTonalidadeCW")->currentText(),
            Find<QComboBox>("cmbVelocidadeCW")->currentText(),
            Find<QComboBox>("cmbBeep")->currentText(),
            Find<QLineEdit>("edtTOT")->text(),
            Find<QCheckBox>("chkBeepRotativo")->isChecked() ? "1" : "0",
            Find<QLineEdit>("edtRabicho")->text()};
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    QLocale::setDefault(QLocale::c());
    // The companion files the window looks for at start, so no box comes up then.
    home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    for (const std::string& name : ventrel::RequiredCompanionFiles()) {
      QFile file(QString::fromStdString(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // And the troubleshooting tools, which are launched only when they are there.
    QVERIFY(QDir().mkpath("drivers"));
    for (const char* name : {"monitor.exe", "drivers/install.exe"}) {
      QFile file(QString::fromLatin1(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
  }

  void cleanupTestCase() { QDir::setCurrent(home); }

  void init() {
    runner = std::make_unique<ScriptedRunner>();
    prompts = std::make_unique<ventrel::ui::QtPrompts>();
    window = std::make_unique<ventrel::ui::MainWindow>(*runner, *prompts);
    firmware = std::make_unique<ventrel::ui::FirmwareDialog>(*runner, *prompts, window.get());
    window->SetFirmwareDialog(firmware.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Find("chkBeaconAtivo")->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focused(), QString("chkBeaconAtivo"));
  }

  void cleanup() {
    firmware.reset();
    window.reset();
  }

  // With the panel and the config box shown, Tab visits each command in the design's order, and
  // each control looks different while it has the focus.
  void tabReachesEveryCommandAndShowsTheFocus() {
    window->ShowTroubleshootPanel();
    window->ShowConfigBox();
    // Into the first control with Tab: styles show the focus once the keyboard moved it.
    Find("Label10")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    const QStringList expected = {
        "chkBeaconAtivo",  "edtIndicativo", "EdtIntervalo", "intervalo", "cmbTonalidadeCW",
        "cmbVelocidadeCW", "cmbBeep",       "edtTOT",       "TOT",       "chkBeepRotativo",
        "edtRabicho",      "rabicho",       "Button1",      "config",    "Button2",
        "Button3",         "Button4",       "Button5",      "Button6",   "Label10"};
    QStringList visited;
    QStringList unmarked;
    for (int i = 0; i < expected.size(); ++i) {
      QWidget* focused = QApplication::focusWidget();
      QVERIFY(focused);
      visited << focused->objectName();
      const QImage withFocus = focused->grab().toImage();
      Key(Qt::Key_Tab);
      if (focused->grab().toImage() == withFocus) unmarked << focused->objectName();
    }
    QCOMPARE(visited, expected);
    QCOMPARE(Focused(), expected.first());  // and round again
    QCOMPARE(unmarked.join(","), QString());
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focused(), expected.last());
  }

  void writesSavesAndLoadsWithKeysAlone() {
    KeyAnswers answers;
    Key(Qt::Key_Space);  // Ativado
    Key(Qt::Key_Tab);
    Type("PY2ABC");
    Key(Qt::Key_Tab);
    for (int i = 0; i < 5; ++i) Key(Qt::Key_Up);  // interval 15 from its edit
    Key(Qt::Key_Tab);
    Key(Qt::Key_Down);  // 14 from its up-down
    Key(Qt::Key_Tab);
    Key(Qt::Key_Down);  // 1.000 Hz
    Key(Qt::Key_Tab);
    Key(Qt::Key_Up);  // Rápida
    Key(Qt::Key_Tab);
    Key(Qt::Key_Down);  // Bip 2
    Key(Qt::Key_Tab);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Down);  // 177
    Key(Qt::Key_Tab);
    Key(Qt::Key_Up);  // 178
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);  // rotating beep
    Key(Qt::Key_Tab);
    Key(Qt::Key_Up);  // 801
    Key(Qt::Key_Tab);
    Key(Qt::Key_Up);  // 802
    const QStringList written = {"1",     "PY2ABC", "14", "1.000 Hz", "Rápida",
                                 "Bip 2", "178",    "1",  "802"};
    QCOMPARE(Values(), written);

    QVERIFY(TabTo("Button1"));
    runner->outputs["send.exe"] = {""};
    Key(Qt::Key_Space);
    QCOMPARE(answers.Failure(), QString());
    QVERIFY(BackToTheWindow());
    QCOMPARE(runner->runs.size(), std::size_t{1});
    QCOMPARE(runner->runs[0].arguments[0].substr(runner->runs[0].arguments[0].size() - 14),
             std::string("1461217810802\""));
    QCOMPARE(answers.texts, QStringList({"Configurações enviadas com sucesso!"}));

    const QString path = QDir(dir.path()).filePath("keys.rpcfg");
    answers.name = path;
    QVERIFY(TabTo("Button2"));
    Key(Qt::Key_Space);
    QCOMPARE(answers.Failure(), QString());
    QVERIFY(BackToTheWindow());
    QVERIFY(QFile::exists(path));
    QCOMPARE(answers.texts.value(1),
             "Configurações salvas com sucesso!\n" + QDir::toNativeSeparators(path));

    // Back to the tail with Shift+Tab, change it, then load the file over it.
    QVERIFY(Focused() == "Button2");
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focused(), QString("rabicho"));
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Up);
    QCOMPARE(Find<QLineEdit>("edtRabicho")->text(), QString("805"));
    QVERIFY(TabTo("Button3"));
    Key(Qt::Key_Space);
    QCOMPARE(answers.Failure(), QString());
    QVERIFY(BackToTheWindow());
    QCOMPARE(answers.texts.value(2),
             "Arquivo de configuração carregado!\n" + QDir::toNativeSeparators(path));
    QCOMPARE(Values(), written);
    QCOMPARE(Focused(), QString("Button3"));  // the focus comes back where it was
  }

  // The menu key opens "Troubleshoot" on the write button; the panel's buttons and the firmware
  // dialog's button then work from the keyboard too.
  void troubleshootingByKeyboard() {
    QVERIFY(TabTo("Button1"));
    // The system turns the menu key into a context menu event for the focused control;
    // offscreen there is no system to do it.
    QWidget* focused = QApplication::focusWidget();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, focused->rect().center(),
                              focused->mapToGlobal(focused->rect().center()));
    QApplication::sendEvent(focused, &menuKey);
    QMenu* menu = window->TroubleshootMenu();
    QTRY_VERIFY(menu->isVisible());
    // The menu opens on its item: Enter alone chooses it.
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(Find<QGroupBox>("GroupBox1")->isVisible());

    bool launchedInDialog = false;
    const ModalAnswer<ventrel::ui::FirmwareDialog> answer([&](ventrel::ui::FirmwareDialog* dialog) {
      dialog->activateWindow();
      const bool focused =
          QTest::qWaitForWindowActive(dialog) && QTest::qWaitFor(
                                                     [dialog] {
                                                       QWidget* focus = QApplication::focusWidget();
                                                       return focus && focus->window() == dialog;
                                                     },
                                                     3000);
      if (focused) {
        Key(Qt::Key_Space);  // its one button has the focus
        launchedInDialog = runner->launches.size() == 1;
      }
      dialog->close();  // Alt+F4 and the close button are the system's
    });
    QVERIFY(TabTo("Button4"));
    Key(Qt::Key_Space);
    QCOMPARE(answer.Failure(), QString());
    QVERIFY(BackToTheWindow());
    QVERIFY(launchedInDialog);
    QCOMPARE(runner->launches[0].parameters, ventrel::FirmwareUploaderLaunch().parameters);
    QVERIFY(TabTo("Button5"));
    Key(Qt::Key_Space);
    Key(Qt::Key_Tab);
    QCOMPARE(Focused(), QString("Button6"));
    Key(Qt::Key_Space);
    QCOMPARE(runner->launches.size(), std::size_t{3});
    QCOMPARE(runner->launches[1].file, std::string("\"monitor.exe\""));
    QCOMPARE(runner->launches[2].file, std::string("\"drivers/install.exe\""));
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
