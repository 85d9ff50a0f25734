// The up-down bound to its read-only edit: steps, limits, keys, wheel, unclamped positions and
// the Portuguese digit grouping, whatever the locale.
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "ui/UpDown.h"

using ventrel::ui::UpDown;

// Each test gets a new window with an edit and an up-down over 100 to 1500, standing at 800. Tests
// then step through the buttons, keys or wheel and compare the edit's text with the position.
// storedPosition() looks without changing anything, while position() clamps and rewrites the edit,
// so the order of the two calls matters.
class UpDownTest : public QObject {
  Q_OBJECT

  QWidget* window = nullptr;
  QLineEdit* edit = nullptr;
  UpDown* upDown = nullptr;

  // Goes straight to the edit wherever the pointer is. A delta of 120 is one wheel notch, positive
  // for up.
  void Wheel(int delta) {
    const QPointF pos(2, 2);
    QWheelEvent wheel(pos, edit->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
  }

 private slots:
  void init() {
    // The default locale is shared by the whole process, so it is fixed before the widgets are
    // built.
    QLocale::setDefault(QLocale::c());
    window = new QWidget;
    edit = new QLineEdit(window);
    edit->setReadOnly(true);
    upDown = new UpDown(window);
    upDown->setGeometry(40, 0, 17, 22);
    upDown->setMinimum(100);
    upDown->setMaximum(1500);
    upDown->setPosition(800);
    // Associating comes after the position is set and must itself show it:
    // wheelOverAnUnfocusedEditDoesNothing expects "800" without setting a position of its own.
    upDown->setAssociate(edit);
    window->show();
    // A widget has keyboard focus only in an active window, and the key and wheel tests depend on
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(window));
  }

  void cleanup() {
    // Deletes the child widgets with it; the three pointers are stale until init() sets them
    // again.
    delete window;
    QLocale::setDefault(QLocale::c());
  }

  void arrowsStepByOneAndStopAtTheLimits_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("shown");
    QTest::newRow("up") << 800 << 3 << 0 << "803";
    QTest::newRow("down") << 800 << 0 << 2 << "798";
    // 1499 reaches 1500 on the first click, and the other two change nothing.
    QTest::newRow("stops at maximum") << 1499 << 3 << 0 << "1.500";
    QTest::newRow("stops at minimum") << 101 << 0 << 4 << "100";
    // 9999 is first brought down to 1500, and the step up then has nowhere to go. Stepping from
    // 9999 itself would leave the limit out of play.
    QTest::newRow("unclamped value steps from the limit") << 9999 << 1 << 0 << "1.500";
    QTest::newRow("below minimum steps from the limit") << 5 << 0 << 1 << "100";
  }

  void arrowsStepByOneAndStopAtTheLimits() {
    QFETCH(int, start);
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(QString, shown);
    upDown->setPosition(start);
    for (int i = 0; i < ups; ++i) QTest::mouseClick(upDown->upButton(), Qt::LeftButton);
    for (int i = 0; i < downs; ++i) QTest::mouseClick(upDown->downButton(), Qt::LeftButton);
    QCOMPARE(edit->text(), shown);
  }

  void arrowsRepeatWhileHeld() {
    QVERIFY(upDown->upButton()->autoRepeat());
    QVERIFY(upDown->downButton()->autoRepeat());
    QTest::mousePress(upDown->upButton(), Qt::LeftButton);
    // Three repeats have to arrive from one press, 800 to 803. The macro runs the event loop
    // meanwhile, which the button's repeat timer needs.
    QTRY_VERIFY(upDown->storedPosition() >= 803);
    QTest::mouseRelease(upDown->upButton(), Qt::LeftButton);
  }

  void keysAndWheelOnTheEditStep() {
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Down);
    // 800 + 1 + 1 - 1 = 801.
    QCOMPARE(edit->text(), QString("801"));
    Wheel(120 * 3);
    QCOMPARE(edit->text(), QString("804"));
    Wheel(-120);
    QCOMPARE(edit->text(), QString("803"));
    // A touchpad's small deltas add up to one step.
    Wheel(60);
    // The first 60 is half a notch: it shows nothing yet but has to be kept, or the second 60
    // could not complete the 120.
    QCOMPARE(edit->text(), QString("803"));
    Wheel(60);
    QCOMPARE(edit->text(), QString("804"));
  }

  // Page Up/Page Down move ten steps and Home/End go to the limits, from the edit and from the
  // arrows alike, stopping at the limits; held keys repeat.
  void farKeysMoveByTenOrToTheLimits_data() {
    QTest::addColumn<bool>("onEdit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("shown");
    for (const bool onEdit : {true, false}) {
      const char* where = onEdit ? "edit, " : "arrows, ";
      QTest::addRow("%spage up", where) << onEdit << 800 << int(Qt::Key_PageUp) << 1 << "810";
      QTest::addRow("%spage down", where) << onEdit << 800 << int(Qt::Key_PageDown) << 1 << "790";
      QTest::addRow("%shome", where) << onEdit << 800 << int(Qt::Key_Home) << 1 << "100";
      QTest::addRow("%send", where) << onEdit << 800 << int(Qt::Key_End) << 1 << "1.500";
      // 1495 + 10 is cut to 1500, and the second press stays there.
      QTest::addRow("%spage up stops at maximum", where)
          << onEdit << 1495 << int(Qt::Key_PageUp) << 2 << "1.500";
      QTest::addRow("%spage down stops at minimum", where)
          << onEdit << 105 << int(Qt::Key_PageDown) << 1 << "100";
      // Clamped before it moves: 9999 becomes 1500, then 1500 - 10 = 1490. Moving first would give
      // 9989 and end at 1500.
      QTest::addRow("%sunclamped value pages from the limit", where)
          << onEdit << 9999 << int(Qt::Key_PageDown) << 1 << "1.490";
    }
    QTest::newRow("held page up repeats") << true << 800 << int(Qt::Key_PageUp) << 4 << "840";
  }

  void farKeysMoveByTenOrToTheLimits() {
    QFETCH(bool, onEdit);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, shown);
    upDown->setPosition(start);
    // The two pointer types differ, so one needs the cast to give the conditional a common type.
    QWidget* target = onEdit ? static_cast<QWidget*>(edit) : upDown;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    for (int i = 0; i < presses; ++i) {
      // After the first press a held key comes again as repeats.
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
      // The event is built by hand because QTest::keyClick has no way to mark a press as a repeat.
      QApplication::sendEvent(target, &press);
    }
    QCOMPARE(edit->text(), shown);
    // The text loses its grouping dot, "1.490" to 1490, to check that the stored number moved
    // along with what the edit shows.
    QCOMPARE(upDown->storedPosition(), QString(shown).remove('.').toInt());
  }

  // Keys that move nothing leave a position from a file as it is, unclamped.
  void otherKeysLeaveThePositionUnread() {
    upDown->setPosition(9999);
    for (QWidget* target : {static_cast<QWidget*>(edit), static_cast<QWidget*>(upDown)}) {
      target->setFocus();
      QTRY_VERIFY(target->hasFocus());
      QTest::keyClick(target, Qt::Key_A);
      QTest::keyClick(target, Qt::Key_Left);
      // Checked with storedPosition(), since position() would itself turn 9999 into 1500 and hide
      // a key that had done so.
      QCOMPARE(upDown->storedPosition(), 9999);
      QCOMPARE(edit->text(), QString("9.999"));
    }
  }

  void wheelOverAnUnfocusedEditDoesNothing() {
    // Takes the focus away from the edit; Wheel() still delivers its event there, so only the
    // missing focus can stop the step.
    upDown->setFocus();
    Wheel(120);
    QCOMPARE(edit->text(), QString("800"));
  }

  void positionsAreStoredUnclampedAndClampedOnRead() {
    upDown->setPosition(9999);
    QCOMPARE(edit->text(), QString("9.999"));
    QCOMPARE(upDown->storedPosition(), 9999);
    // Reading is what clamps, and it writes the result back: the edit goes from "9.999" to
    // "1.500".
    QCOMPARE(upDown->position(), 1500);
    QCOMPARE(edit->text(), QString("1.500"));
    upDown->setPosition(-3);
    QCOMPARE(edit->text(), QString("-3"));
    QCOMPARE(upDown->position(), 100);
  }

  void readingTakesTheEditText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("plain") << "1200" << 1200;
    QTest::newRow("blanks at both ends") << "  950 \t" << 950;
    QTest::newRow("grouped") << "1.234" << 1234;
    QTest::newRow("above maximum") << "20000" << 1500;
    QTest::newRow("below minimum") << "7" << 100;
    // 800 is the position from init(). Text that gives no number leaves it alone, and the edit is
    // rewritten to "800".
    QTest::newRow("not a number keeps the last position") << "abc" << 800;
    QTest::newRow("empty keeps the last position") << "" << 800;
  }

  void readingTakesTheEditText() {
    QFETCH(QString, text);
    QFETCH(int, position);
    edit->setText(text);
    QCOMPARE(upDown->position(), position);
    QCOMPARE(edit->text(), UpDown::NumberText(position));
  }

  void brazilianLocaleGroupsThousands() {
    // Changed after init() has built the control, so a locale kept from construction cannot
    // explain the result.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    upDown->setPosition(1000);
    QCOMPARE(edit->text(), QString("1.000"));
    QCOMPARE(upDown->position(), 1000);
    edit->setText(" 1.234 ");
    QCOMPARE(upDown->position(), 1234);
    QCOMPARE(edit->text(), QString("1.234"));
    QTest::mouseClick(upDown->downButton(), Qt::LeftButton);
    QCOMPARE(edit->text(), QString("1.233"));
  }

  // Shown and read the Portuguese way whatever the locale: "1,500" would read as one and a half.
  void numbersArePortugueseInEveryLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("system") << QLocale::system();
  }

  void numbersArePortugueseInEveryLocale() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    upDown->setPosition(1500);
    QCOMPARE(edit->text(), QString("1.500"));
    QCOMPARE(upDown->position(), 1500);
    QTest::mouseClick(upDown->downButton(), Qt::LeftButton);
    QCOMPARE(edit->text(), QString("1.499"));
    QCOMPARE(upDown->position(), 1499);
    // A negative number groups the same way, and needs no control to be formatted.
    QCOMPARE(UpDown::NumberText(-1234), QString("-1.234"));
  }

  // X and Windows send a held key as presses with one release at the end, not marked as
  // repeats in every case: each of them still steps.
  void heldKeyWithoutRepeatMarksSteps() {
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    for (int i = 0; i < 4; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
      QApplication::sendEvent(edit, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(edit, &release);
    // Four unmarked presses of ten steps each, 800 + 4 * 10 = 840; the release adds nothing.
    QCOMPARE(upDown->storedPosition(), 840);
  }
};

QTEST_MAIN(UpDownTest)
#include "updown_test.moc"
