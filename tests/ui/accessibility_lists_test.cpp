// The drop-down lists: each new entry said however it came, and letters typed on a closed list.
#include "accessibility_fixture.h"

namespace accessibility_test {
namespace {

class ListTests : public WindowFixture {
  Q_OBJECT

 private slots:
  // Each way of moving a list says the new entry: the whole entry told as new text at its start,
  // and read back selected as a whole, which a screen reader says whatever key made the change;
  // no removal (said as "selection deleted") and nothing from the closed popup (said as a list
  // that took the focus). The name stays the label.
  void listsSpeakTheirNewEntry_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::newRow("tone, Down") << "cmbTonalidadeCW" << int(Qt::Key_Down) << ""
                                << "1.000 Hz";
    QTest::newRow("tone, Up") << "cmbTonalidadeCW" << int(Qt::Key_Up) << ""
                              << "800 Hz";
    QTest::newRow("tone, Home") << "cmbTonalidadeCW" << int(Qt::Key_Home) << ""
                                << "400 Hz";
    QTest::newRow("tone, End") << "cmbTonalidadeCW" << int(Qt::Key_End) << ""
                               << "1.200 Hz";
    QTest::newRow("tone, a digit") << "cmbTonalidadeCW" << 0 << "1"
                                   << "1.000 Hz";
    QTest::newRow("speed, a letter") << "cmbVelocidadeCW" << 0 << "L"
                                     << "Lenta";
    QTest::newRow("beep, Down, same length") << "cmbBeep" << int(Qt::Key_Down) << ""
                                             << "Bip 2";
  }

  void listsSpeakTheirNewEntry() {
    QFETCH(QString, list);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* box = Find<QComboBox>(list);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QAccessibleInterface* iface = Iface(box);
    const QString name = iface->text(QAccessible::Name);
    const EventLog log;
    if (typed.isEmpty()) {
      QTest::keyClick(box, Qt::Key(key));
    } else {
      QTest::keyClicks(box, typed);
    }
    QCOMPARE(box->currentText(), entry);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), entry);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), entry);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->text(start, end), entry);
    // What a screen reader says at the caret, and the one run of attributes it joins to find it.
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
             entry);
    text->attributes(0, &start, &end);
    QCOMPARE(text->text(start, end), entry);
    // Flat review finds the entry where it is drawn, one character after another.
    const QRect drawn(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect first = text->characterRect(0), second = text->characterRect(1);
    QVERIFY(!first.isEmpty() && drawn.contains(first));
    QVERIFY(second.left() >= first.right());
    QCOMPARE(text->offsetAtPoint(second.center()), 1);
    QVERIFY(text->characterRect(text->characterCount()).isEmpty());
    const auto inserted = log.Of(box, QAccessible::TextInserted);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0].said, entry);
    QCOMPARE(inserted[0].cursor, 0);
    QVERIFY(log.Of(box, QAccessible::TextRemoved).isEmpty());
    QVERIFY(log.Of(box, QAccessible::TextUpdated).isEmpty());
    QVERIFY(log.Of(box->view(), QAccessible::Focus).isEmpty());
    // UI Automation hears the value change Qt sends on its own.
    QCOMPARE(Said(log.Of(box, QAccessible::ValueChanged)), QStringList({entry}));
  }

  // Letters typed on a closed list pick what Qt's own list picks, key for key: a first letter,
  // the same letter again, a longer word, a letter no entry starts with, a pause between two.
  void typingPicksWhatQtsListPicks_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("typed");
    QTest::newRow("speed, S") << "cmbVelocidadeCW" << 2 << QStringList{"S"};
    QTest::newRow("speed, S S") << "cmbVelocidadeCW" << 2 << QStringList{"SS"};
    QTest::newRow("speed, S S S") << "cmbVelocidadeCW" << 2 << QStringList{"sss"};
    QTest::newRow("speed, Super L") << "cmbVelocidadeCW" << 0 << QStringList{"super l"};
    QTest::newRow("speed, an accent") << "cmbVelocidadeCW" << 0 << QStringList{"Mé"};
    QTest::newRow("speed, no entry") << "cmbVelocidadeCW" << 1 << QStringList{"x"};
    QTest::newRow("speed, S, pause, S") << "cmbVelocidadeCW" << 2 << QStringList{"S", "S"};
    QTest::newRow("tone, 1 1") << "cmbTonalidadeCW" << 5 << QStringList{"11"};
    QTest::newRow("tone, 1.1") << "cmbTonalidadeCW" << 5 << QStringList{"1.1"};
    QTest::newRow("tone, 1.2, pause, 4") << "cmbTonalidadeCW" << 0 << QStringList{"1.2", "4"};
    QTest::newRow("beep, b b b") << "cmbBeep" << 0 << QStringList{"bbb"};
    QTest::newRow("beep, Bip 5") << "cmbBeep" << 0 << QStringList{"Bip 5"};
  }

  void typingPicksWhatQtsListPicks() {
    QFETCH(QString, list);
    QFETCH(int, from);
    QFETCH(QStringList, typed);
    auto* box = Find<QComboBox>(list);
    QComboBox plain;
    for (int row = 0; row < box->count(); ++row) plain.addItem(box->itemText(row));
    // Keys typed together must count as one word however slowly this machine runs them; a
    // pause is made by hand below.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60 * 60 * 1000);
    auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
    box->setCurrentIndex(from);
    plain.setCurrentIndex(from);
    QSignalSpy picked(box, &QComboBox::activated);
    QSignalSpy qtPicked(&plain, &QComboBox::activated);
    const auto type = [&](const QString& text) {
      for (const QChar letter : text) {
        for (QWidget* list : {static_cast<QWidget*>(box), static_cast<QWidget*>(&plain)}) {
          QTest::sendKeyEvent(QTest::Click, list, Qt::Key_unknown, letter, Qt::NoModifier);
        }
      }
    };
    for (const QString& word : typed) {
      // A pause longer than the interval before each word: a new search in both lists.
      QApplication::setKeyboardInputInterval(0);
      QTest::qWait(5);
      type(word.left(1));
      QApplication::setKeyboardInputInterval(60 * 60 * 1000);
      type(word.mid(1));
    }
    QCOMPARE(box->currentText(), plain.currentText());
    QCOMPARE(picked.size(), qtPicked.size());
  }

  // A key that would move a list past its first or last entry says so with a beep, once a press
  // however long it is held; inside the list the key moves and nothing more is said.
  void listEndsAreTold_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("note");
    QTest::newRow("Up on the first") << 0 << int(Qt::Key_Up) << "início da lista";
    QTest::newRow("Page Up on the first") << 0 << int(Qt::Key_PageUp) << "início da lista";
    QTest::newRow("Home on the first") << 0 << int(Qt::Key_Home) << "início da lista";
    QTest::newRow("Down on the last") << 8 << int(Qt::Key_Down) << "fim da lista";
    QTest::newRow("Page Down on the last") << 8 << int(Qt::Key_PageDown) << "fim da lista";
    QTest::newRow("End on the last") << 8 << int(Qt::Key_End) << "fim da lista";
    QTest::newRow("Up inside") << 5 << int(Qt::Key_Up) << "";
    QTest::newRow("Down on the first") << 0 << int(Qt::Key_Down) << "";
  }

  void listEndsAreTold() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(QString, note);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* list = Find<QComboBox>("cmbTonalidadeCW");
    list->setCurrentIndex(from);
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    const EventLog log;
    // Held: pressed again before its release, as a held key repeats.
    for (int i = 0; i < 3; ++i) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(list, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(list, &release);
    if (note.isEmpty()) {
      QVERIFY(list->currentIndex() != from);
      QCOMPARE(Notes(log), QStringList());
    } else {
      QCOMPARE(list->currentIndex(), from);
      QCOMPARE(Notes(log), QStringList({note}));
      QVERIFY(log.Of(list, QAccessible::TextInserted).isEmpty());
      // A new press is told again.
      QTest::keyClick(list, Qt::Key(key));
      QCOMPARE(Notes(log), QStringList({note, note}));
    }
    QVERIFY(list->hasFocus());
    QVERIFY(!list->view()->isVisible());
  }

  void listsTellTheirNewEntry() {
    auto* list = Find<QComboBox>("cmbVelocidadeCW");
    list->setCurrentIndex(0);
    QAccessibleInterface* iface = Iface(list);
    QCOMPARE(iface->text(QAccessible::Name), QString("Velocidade de Cadência do CW"));
    QCOMPARE(iface->text(QAccessible::Value), QString("Super Rápida"));
  }
};

}  // namespace

int RunListTests(int argc, char** argv) {
  ListTests suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace accessibility_test

#include "accessibility_lists_test.moc"
