// The callsign field takes what the board keys as Morse, typed or pasted; a loaded file's
// characters without a code stay, and the window says once what the board keys there, in the
// words ventrel-cli uses.
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "codec/morse.h"
#include "scripted.h"
#include "tests/fixtures/examples.h"
#include "ui/MainWindow.h"
#include "ui/accessibility/SpokenNote.h"

namespace {

// The notes the window says, each one as it is shown, however often it is the same.
class NoteWatch : public QObject {
 public:
  explicit NoteWatch(QWidget* window) { window->installEventFilter(this); }

  QStringList said;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Polished as it is first shown, before its Show event, and whole by then.
    if (event->type() == QEvent::ChildPolished) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (auto* board = dynamic_cast<ventrel::ui::NoteBoard*>(child))
        board->installEventFilter(this);
    } else if (event->type() == QEvent::Show) {
      if (auto* board = dynamic_cast<ventrel::ui::NoteBoard*>(watched)) said << board->note();
    }
    return false;
  }
};

// The write's argument: the frame in double quotes. Appended, not added to a literal, which
// MinGW's GCC 12 takes for an overlapping copy at -O3.
std::string Quoted(const std::string& frame) {
  std::string quoted(1, '"');
  quoted.append(frame).push_back('"');
  return quoted;
}

const QString kOne = " não tem código Morse; a placa envia uma pausa no lugar.";
const QString kMany = " não têm código Morse; a placa envia uma pausa no lugar de cada um.";

}  // namespace

class CallsignTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<ScriptedRunner> runner;
  std::unique_ptr<ScriptedPrompts> prompts;
  std::unique_ptr<ventrel::ui::MainWindow> window;
  std::unique_ptr<NoteWatch> notes;

  QLineEdit* Callsign() { return window->findChild<QLineEdit*>("edtIndicativo"); }

  // A key as a keyboard layout delivers it: its character as its text, then its release.
  void Type(const QString& keys) {
    for (const QChar c : keys) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(Callsign(), &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(Callsign(), &release);
    }
  }

  void Load(const QByteArray& record) {
    const QString path = dir.filePath("callsign.rpcfg");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the file");
    file.write(record.toBase64());
    file.close();
    prompts->openNames << path;
    window->findChild<QPushButton*>("Button3")->click();
  }

  std::string Written() {
    runner->runs.clear();
    window->findChild<QPushButton*>("Button1")->click();
    return runner->runs.size() == 1 ? runner->runs[0].arguments.at(0) : "<no run>";
  }

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }

  void init() {
    runner = std::make_unique<ScriptedRunner>();
    prompts = std::make_unique<ScriptedPrompts>();
    window = std::make_unique<ventrel::ui::MainWindow>(*runner, *prompts);
    notes = std::make_unique<NoteWatch>(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    prompts->messages.clear();  // the companion-file check of the test's working directory
    Callsign()->setFocus();
    QTRY_VERIFY(Callsign()->hasFocus());
  }

  void cleanup() {
    notes.reset();
    window.reset();
  }

  // Letters of either case, digits and the space go in; every other character is refused and
  // told, as is a seventh.
  void typedKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("said");
    const QString none = "sem código Morse";
    QTest::newRow("letters, digits, space") << "py2 AB"
                                            << "py2 AB" << QStringList();
    QTest::newRow("marks without a code") << "P@Y#2/-.?!=+"
                                          << "PY2" << QStringList(9, none);
    QTest::newRow("beyond ASCII") << "çPYé2ß"
                                  << "PY2" << QStringList{none, none, none};
    QTest::newRow("a seventh") << "Açb 1/xyz"
                               << "Ab 1xy" << QStringList{none, none, "máximo de 6 caracteres"};
  }

  void typedKeys() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QStringList, said);
    Type(typed);
    QCOMPARE(Callsign()->text(), text);
    QCOMPARE(notes->said, said);
  }

  // A paste obeys the same rule, by key or from the context menu's action; the field cuts a long
  // one to its length, as before.
  void pastes_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("taken") << ""
                           << "py2 ab"
                           << "py2 ab" << QStringList();
    QTest::newRow("a mark") << ""
                            << "P@2"
                            << "" << QStringList{"sem código Morse"};
    QTest::newRow("a line break") << "PY"
                                  << "2\nA"
                                  << "PY" << QStringList{"sem código Morse"};
    QTest::newRow("too long, cut") << ""
                                   << "PY2ABCDEF"
                                   << "PY2ABC" << QStringList();
    QTest::newRow("a mark past the cut") << "PY2AB"
                                         << "C@"
                                         << "PY2ABC" << QStringList();
  }

  void pastes() {
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(QStringList, said);
    QGuiApplication::clipboard()->setText(clipboard);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
    Callsign()->setText(before);
    QTest::keySequence(Callsign(), QKeySequence::Paste);
    QCOMPARE(Callsign()->text(), text);
    QCOMPARE(notes->said, said);
    // Without a key, as the context menu pastes: the same text, nothing said.
    Callsign()->setText(before);
    Callsign()->paste();
    QCOMPARE(Callsign()->text(), text);
    QCOMPARE(notes->said, said);
  }

  // A file's characters without a code stay in the field, which can be edited around them; one
  // deleted cannot come back, nor can another be added. The board is sent what the field holds.
  void loadedCharactersWithoutCodeStay() {
    Load("1@#Z   1052118000800");
    QCOMPARE(Callsign()->text(), QString("@#Z   "));
    QCOMPARE(prompts->messages.size(), 2);
    QCOMPARE(prompts->messages[1], "Indicativo \"@#Z\": \"@\", \"#\"" + kMany);
    Callsign()->setFocus();
    QTRY_VERIFY(Callsign()->hasFocus());
    Callsign()->end(false);
    QTest::keyClick(Callsign(), Qt::Key_Backspace);
    QTest::keyClick(Callsign(), Qt::Key_Backspace);
    Type("1@");
    QCOMPARE(Callsign()->text(), QString("@#Z 1"));
    QCOMPARE(notes->said, QStringList{"sem código Morse"});
    QCOMPARE(Written(), Quoted(ventrel::examples::FrameWith('1', ventrel::MorseEncode("@#Z 1"))));
    Callsign()->home(false);
    QTest::keyClick(Callsign(), Qt::Key_Delete);
    Type("@#");
    QCOMPARE(Callsign()->text(), QString("#Z 1"));
    QCOMPARE(notes->said.size(), 3);
    // No box more than the write's own.
    QCOMPARE(prompts->messages.mid(2), QStringList{"Configurações enviadas com sucesso!"});
  }

  // The note after a load, once, worded as ventrel-cli words it; none for the record's padding.
  void loadNote_data() {
    QTest::addColumn<QByteArray>("callsign");
    QTest::addColumn<QString>("note");
    QTest::newRow("letters and padding") << QByteArray("AB1   ") << QString();
    QTest::newRow("six letters") << QByteArray("PY2XYZ") << QString();
    QTest::newRow("a space inside") << QByteArray("A B   ") << "Indicativo \"A B\": \" \"" + kOne;
    QTest::newRow("one mark twice") << QByteArray("P/Y/2 ") << "Indicativo \"P/Y/2\": \"/\"" + kOne;
    QTest::newRow("beyond ASCII") << QByteArray(
                                         "PY\xE7"
                                         "2  ")
                                  << "Indicativo \"PYç2\": \"ç\"" + kOne;
    QTest::newRow("marks and a space")
        << QByteArray("-A .B ") << "Indicativo \"-A .B\": \"-\", \" \", \".\"" + kMany;
  }

  void loadNote() {
    QFETCH(QByteArray, callsign);
    QFETCH(QString, note);
    Load("0" + callsign + "1052118000800");
    QCOMPARE(prompts->errors, QStringList());
    QCOMPARE(Callsign()->text().toLatin1(), callsign);
    QStringList expected{"Arquivo de configuração carregado!\n" +
                         QDir::toNativeSeparators(dir.filePath("callsign.rpcfg"))};
    if (!note.isEmpty()) expected << note;
    QCOMPARE(prompts->messages, expected);
  }
};

QTEST_MAIN(CallsignTest)
#include "callsign_test.moc"
