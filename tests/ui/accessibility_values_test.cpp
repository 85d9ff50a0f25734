// The three values, each an edit with its up-down read as one spin button: how they move from
// every side, how each step and limit is said, and where flat review finds their numbers.
#include "accessibility_fixture.h"

namespace accessibility_test {
namespace {

class ValueTests : public WindowFixture {
  Q_OBJECT

 private slots:
  // Keys, arrows and assistive technology all move the same value, within the limits.
  void valueChangesFromEverySide() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QAccessibleValueInterface* interval = Iface(Find("EdtIntervalo"))->valueInterface();
    QAccessibleValueInterface* arrows = Iface(Find("intervalo"))->valueInterface();
    Find("EdtIntervalo")->setFocus();
    QTest::keyClick(Find("EdtIntervalo"), Qt::Key_Up);
    QCOMPARE(interval->currentValue().toInt(), 11);
    QCOMPARE(arrows->currentValue().toInt(), 11);
    QTest::mouseClick(Find<UpDown>("intervalo")->downButton(), Qt::LeftButton);
    QCOMPARE(interval->currentValue().toInt(), 10);
    interval->setCurrentValue(25);
    QCOMPARE(Find<QLineEdit>("EdtIntervalo")->text(), QString("25"));
    interval->setCurrentValue(500);  // kept to the maximum
    QCOMPARE(Find<QLineEdit>("EdtIntervalo")->text(), QString("60"));
    arrows->setCurrentValue(0);  // and to the minimum
    QCOMPARE(Find<QLineEdit>("EdtIntervalo")->text(), QString("1"));
    Iface(Find("intervalo"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::increaseAction());
    Iface(Find("EdtIntervalo"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(Find<QLineEdit>("EdtIntervalo")->text(), QString("3"));
    Iface(Find("edtTOT"))->valueInterface()->setCurrentValue(0);
    QCOMPARE(Find<QLineEdit>("edtTOT")->text(), QString("0"));

    // A value set through assistive technology reaches the board like any other.
    runner->outputs["send.exe"] = {""};
    window->WriteToBoard();
    QCOMPARE(runner->runs.size(), std::size_t{1});
    QVERIFY(runner->runs[0].arguments[0].find("0352100000800\"") != std::string::npos);
  }

  // A loaded value beyond the limits is what the edit shows until the next read, so it is the
  // value assistive technology hears too.
  void unclampedValueReadsAsShown() {
    Find<UpDown>("rabicho")->setPosition(9999);
    QAccessibleInterface* tail = Iface(Find("edtRabicho"));
    QCOMPARE(tail->valueInterface()->currentValue().toInt(), 9999);
    QCOMPARE(tail->text(QAccessible::Value), QString("9.999 milissegundos"));
    QAccessibleTextInterface* text = tail->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QString("9.999 milissegundos"));
  }

  // Each step of a value is said with its unit, from either tab stop of the pair, in the user's
  // digit grouping.
  void spinChangesAreSaidWithTheirUnit_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("brazil");
    QTest::addColumn<QString>("said");
    QTest::newRow("interval, edit")
        << "EdtIntervalo"
        << "intervalo" << 10 << int(Qt::Key_Up) << false << "11 minutos";
    QTest::newRow("interval, arrows")
        << "intervalo"
        << "intervalo" << 10 << int(Qt::Key_Up) << false << "11 minutos";
    QTest::newRow("time limit") << "edtTOT"
                                << "TOT" << 180 << int(Qt::Key_Down) << false << "179 segundos";
    QTest::newRow("tail, grouped")
        << "rabicho"
        << "rabicho" << 999 << int(Qt::Key_Up) << true << "1.000 milissegundos";
  }

  void spinChangesAreSaidWithTheirUnit() {
    QFETCH(QString, focused);
    QFETCH(QString, upDown);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(bool, brazil);
    QFETCH(QString, said);
    if (brazil) QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* control = Find<UpDown>(upDown);
    control->setPosition(start);
    QWidget* target = Find(focused);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    const EventLog log;
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(Iface(target)->text(QAccessible::Value), said);
    QCOMPARE(Said(log.Of(target, QAccessible::ValueChanged)), QStringList({said}));
    // Both stops read the pair's text, the value with its unit.
    for (QAccessibleInterface* stop : {Iface(control->associate()), Iface(control)}) {
      QAccessibleTextInterface* text = stop->textInterface();
      QVERIFY(text);
      QCOMPARE(text->text(0, text->characterCount()), said);
    }
  }

  // Tabbing into a value selects the edit's text, as edits do; assistive technology is told of
  // no selection there, before a step, after it and after leaving, so nothing says "selected".
  void valuesReportNoSelection() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* edit = Find<QLineEdit>("EdtIntervalo");
    Find("edtIndicativo")->setFocus();
    QTRY_VERIFY(Find("edtIndicativo")->hasFocus());
    QTest::keyClick(Find("edtIndicativo"), Qt::Key_Tab);
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(edit->hasSelectedText());
    QAccessibleTextInterface* text = Iface(edit)->textInterface();
    QCOMPARE(text->selectionCount(), 0);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(text->selectionCount(), 0);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(text->selectionCount(), 0);
  }

  // The two tab stops of a value sound different: the edit says it is read only (typing there
  // changes nothing, as in the design), the up-down says it is the arrows of that value. The
  // arrows carry the pair's very name and are its one child, which a screen reader takes for a
  // container it need not say as their context when entered from another control.
  void aValuesTwoStopsSoundDifferent() {
    for (const auto& [edit, upDown] :
         {std::pair{"EdtIntervalo", "intervalo"}, std::pair{"edtTOT", "TOT"},
          std::pair{"edtRabicho", "rabicho"}}) {
      QAccessibleInterface* field = Iface(Find(edit));
      QAccessibleInterface* arrows = Iface(Find(upDown));
      QVERIFY(field->state().readOnly);
      QVERIFY(!field->state().editable);
      QVERIFY(field->text(QAccessible::Description).contains("somente leitura"));
      QCOMPARE(arrows->text(QAccessible::Name), field->text(QAccessible::Name));
      QCOMPARE(field->childCount(), 1);
      QCOMPARE(field->child(0)->object(), arrows->object());
      QVERIFY(arrows->text(QAccessible::Description).startsWith("setas; "));
      QVERIFY(!arrows->text(QAccessible::Description).contains("somente leitura"));
      QCOMPARE(arrows->text(QAccessible::Value), field->text(QAccessible::Value));
      const QString before = Find<QLineEdit>(edit)->text();
      QTest::keyClicks(Find(edit), "25");
      QCOMPARE(Find<QLineEdit>(edit)->text(), before);
    }
  }

  // A key that finds a value at its limit is told once: "máximo" or "mínimo" shown as the
  // window's notification, not again while the key is held; the value stays, and the focus too.
  void limitsAreToldOncePerPress_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("note");
    QTest::newRow("end at the maximum, edit")
        << "edtRabicho" << 1500 << int(Qt::Key_End) << "máximo";
    QTest::newRow("page up at the maximum, arrows")
        << "rabicho" << 1500 << int(Qt::Key_PageUp) << "máximo";
    QTest::newRow("up at the maximum") << "edtRabicho" << 1500 << int(Qt::Key_Up) << "máximo";
    QTest::newRow("home at the minimum") << "rabicho" << 100 << int(Qt::Key_Home) << "mínimo";
    QTest::newRow("down at the minimum") << "edtRabicho" << 100 << int(Qt::Key_Down) << "mínimo";
  }

  void limitsAreToldOncePerPress() {
    QFETCH(QString, focused);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(QString, note);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* upDown = Find<UpDown>("rabicho");
    upDown->setPosition(start);
    QWidget* target = Find(focused);
    const QString own = Iface(target)->text(QAccessible::Description);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    const EventLog log;
    QTest::keyClick(target, Qt::Key(key));
    QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(target, &held);
    QCOMPARE(upDown->storedPosition(), start);
    QVERIFY(log.Of(target, QAccessible::ValueChanged).isEmpty());
    QCOMPARE(Notes(log), QStringList({note}));
    QVERIFY(target->hasFocus());
    // A step away is said as a step, and the note is not said again.
    QTest::keyClick(target, start == 100 ? Qt::Key_PageUp : Qt::Key_PageDown);
    QCOMPARE(log.Of(target, QAccessible::ValueChanged).size(), 1);
    QCOMPARE(Notes(log).size(), 1);
    QCOMPARE(Iface(target)->text(QAccessible::Description), own);
  }

  // Flat review finds each value's number where the edit draws it, on its row; the unit, drawn
  // by the label beside it, has no place of its own there.
  void spinNumbersAreWhereDrawn() {
    for (const char* name : {"EdtIntervalo", "edtTOT", "edtRabicho"}) {
      auto* edit = Find<QLineEdit>(name);
      QAccessibleTextInterface* text = Iface(edit)->textInterface();
      QVERIFY(text);
      const QRect drawn(edit->mapToGlobal(QPoint(0, 0)), edit->size());
      const int digits = static_cast<int>(edit->text().size());
      for (int offset = 0; offset < digits; ++offset) {
        const QRect place = text->characterRect(offset);
        QVERIFY2(!place.isEmpty() && drawn.contains(place), name);
        QCOMPARE(text->offsetAtPoint(place.center()), offset);
      }
      QVERIFY(text->characterRect(digits).isEmpty());
      QVERIFY(text->characterRect(1).left() > text->characterRect(0).left());
    }
  }

  // A value is said in words as a listener reads them: one unit in the singular, a time limit
  // of 0 as none (the label under it says so), numbers grouped the Portuguese way whatever the
  // locale; the edit still shows the number.
  void valuesAreSaidInWords_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");
    QTest::newRow("one minute") << "EdtIntervalo"
                                << "intervalo" << 1 << "1"
                                << "1 minuto";
    QTest::newRow("two minutes") << "EdtIntervalo"
                                 << "intervalo" << 2 << "2"
                                 << "2 minutos";
    QTest::newRow("no time limit") << "edtTOT"
                                   << "TOT" << 0 << "0"
                                   << "sem limite";
    QTest::newRow("one second") << "edtTOT"
                                << "TOT" << 1 << "1"
                                << "1 segundo";
    QTest::newRow("thousands, C locale") << "edtRabicho"
                                         << "rabicho" << 1500 << "1.500"
                                         << "1.500 milissegundos";
    QTest::newRow("unclamped one") << "edtRabicho"
                                   << "rabicho" << 1 << "1"
                                   << "1 milissegundo";
  }

  void valuesAreSaidInWords() {
    QFETCH(QString, edit);
    QFETCH(QString, upDown);
    QFETCH(int, position);
    QFETCH(QString, shown);
    QFETCH(QString, said);
    auto* control = Find<UpDown>(upDown);
    // Reached by a step, so the change is told as it is said.
    control->setPosition(position == control->maximum() ? position - 1 : position + 1);
    QWidget* field = Find(edit);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    const EventLog log;
    control->setPosition(position);
    QCOMPARE(Find<QLineEdit>(edit)->text(), shown);
    QCOMPARE(Said(log.Of(field, QAccessible::ValueChanged)), QStringList({said}));
    for (QAccessibleInterface* stop : {Iface(field), Iface(control)}) {
      QCOMPARE(stop->text(QAccessible::Value), said);
      QAccessibleTextInterface* text = stop->textInterface();
      QVERIFY(text);
      QCOMPARE(text->text(0, text->characterCount()), said);
      QCOMPARE(stop->valueInterface()->currentValue().toInt(), position);
    }
  }

  // Typing on a value changes nothing, as in the design, and says how to change it: once a
  // press, from the edit and from the arrows; a command key and a held key's repeats say nothing.
  void typedCharactersAreTold() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    for (const char* name : {"edtRabicho", "rabicho"}) {
      QWidget* target = Find(name);
      target->setFocus();
      QTRY_VERIFY(target->hasFocus());
      const EventLog log;
      QTest::keyClick(target, Qt::Key_5);
      QKeyEvent held(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
      QApplication::sendEvent(target, &held);
      QKeyEvent repeated(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5", true);
      QApplication::sendEvent(target, &repeated);
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, "5");
      QApplication::sendEvent(target, &up);
      QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
      QTest::keyClick(target, Qt::Key_A);
      QCOMPARE(Find<QLineEdit>("edtRabicho")->text(), QString("800"));
      // The click, the held key (once) and the letter; not Ctrl+C.
      const QString note = "mude com as setas";
      QCOMPARE(Notes(log), QStringList({note, note, note}));
      QVERIFY(target->hasFocus());
    }
  }

  // A held key repeats as presses without a release between them (as X is asked to send it, and
  // as Windows does), not always marked as repeats: at a limit it is told once a press, also
  // when the press reached the limit only while held; a new press is told again.
  void heldKeysAreToldOncePerPress() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* upDown = Find<UpDown>("rabicho");
    upDown->setPosition(1485);
    QWidget* target = Find("edtRabicho");
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    const EventLog log;
    const auto hold = [target](Qt::Key key, int presses) {
      for (int i = 0; i < presses; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
      }
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
      QApplication::sendEvent(target, &release);
    };
    hold(Qt::Key_PageUp, 6);
    QCOMPARE(upDown->storedPosition(), 1500);
    QCOMPARE(Notes(log), QStringList({"máximo"}));
    hold(Qt::Key_PageUp, 5);
    QCOMPARE(Notes(log), QStringList({"máximo", "máximo"}));
    // Another key held at the other end, then the focus leaving with a key still down.
    upDown->setPosition(100);
    hold(Qt::Key_Down, 4);
    QCOMPARE(Notes(log), QStringList({"máximo", "máximo", "mínimo"}));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    Find("rabicho")->setFocus();
    QTRY_VERIFY(Find("rabicho")->hasFocus());
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QApplication::sendEvent(target, &down);
    QCOMPARE(Notes(log), QStringList({"máximo", "máximo", "mínimo", "mínimo", "mínimo"}));
  }
};

}  // namespace

int RunValueTests(int argc, char** argv) {
  ValueTests suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace accessibility_test

#include "accessibility_values_test.moc"
