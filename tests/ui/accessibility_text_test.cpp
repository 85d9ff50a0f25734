// The callsign's text: told whole, refused keys told, and word and sentence queries that end.
#include "accessibility_fixture.h"

namespace accessibility_test {
namespace {

class TextTests : public WindowFixture {
  Q_OBJECT

 private slots:
  // The callsign's text is told whole (one run of attributes, which a screen reader joins to
  // find what to say), its selection as it is, and edits through assistive technology keep to
  // the field's length as typing does.
  void callsignTextIsToldWhole() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* edit = Find<QLineEdit>("edtIndicativo");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, "PY2XYZ");
    QAccessibleInterface* iface = Iface(edit);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 6);
    int start = -1, end = -1;
    text->attributes(2, &start, &end);
    QCOMPARE(text->text(start, end), QString("PY2XYZ"));
    QCOMPARE(text->selectionCount(), 0);
    edit->selectAll();
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 6));
    // Drawn left to right inside the field, each character found again at its place.
    for (int offset = 0; offset < 6; ++offset) {
      const QRect drawn = text->characterRect(offset);
      QVERIFY2(!drawn.isEmpty(), qPrintable(QString::number(offset)));
      QCOMPARE(text->offsetAtPoint(drawn.topLeft() + QPoint(1, drawn.height() / 2)), offset);
    }
    QVERIFY(text->characterRect(1).left() > text->characterRect(0).left());
    QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
    QVERIFY(editable);
    editable->insertText(6, "A");
    QCOMPARE(edit->text(), QString("PY2XYZ"));
    editable->deleteText(4, 6);
    QCOMPARE(edit->text(), QString("PY2X"));
    editable->replaceText(0, 2, "PU");
    QCOMPARE(edit->text(), QString("PU2X"));
    QCOMPARE(iface->text(QAccessible::Value), QString("PU2X"));
    QCOMPARE(iface->text(QAccessible::Name), QString("Indicativo"));
    QVERIFY(iface->state().editable && !iface->state().readOnly);
  }

  // A key the callsign refuses is told once, briefly, and the text stays; a key it takes, a
  // held key and a command key tell nothing.
  void refusedCallsignKeysAreTold_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("seventh character") << "PY2XYZ"
                                       << "A"
                                       << "PY2XYZ" << QStringList({"máximo de 6 caracteres"});
    QTest::newRow("no Morse code") << "PY2"
                                   << "ç"
                                   << "PY2" << QStringList({"sem código Morse"});
    QTest::newRow("taken") << "PY2"
                           << "X"
                           << "PY2XX" << QStringList();
    QTest::newRow("typed over the selection") << "PY2XYZ"
                                              << "Q"
                                              << "QQ" << QStringList();
  }

  void refusedCallsignKeysAreTold() {
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QStringList, said);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* edit = Find<QLineEdit>("edtIndicativo");
    edit->setText(before);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    if (QTest::currentDataTag() == QLatin1String("typed over the selection")) edit->selectAll();
    const EventLog log;
    // As a keyboard layout sends it: a character with no key of its own in Qt's test keys.
    for (const bool repeated : {false, true}) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed, repeated);
      QApplication::sendEvent(edit, &press);
    }
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
    QCOMPARE(Notes(log), said);
    QVERIFY(edit->hasFocus());
  }

  // Word and sentence queries return at once, also at and past the end of the text (Qt 6.4's own
  // search loops there for ever), with the pieces Qt gives inside the text.
  void wordQueriesReturnAtTheEnd_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("last");
    QTest::newRow("callsign, word") << "edtIndicativo" << int(QAccessible::WordBoundary) << "XY";
    QTest::newRow("callsign, sentence")
        << "edtIndicativo" << int(QAccessible::SentenceBoundary) << "PY2 XY";
    QTest::newRow("list, word") << "cmbTonalidadeCW" << int(QAccessible::WordBoundary) << "Hz";
    QTest::newRow("value, word") << "EdtIntervalo" << int(QAccessible::WordBoundary) << "minutos";
  }

  void wordQueriesReturnAtTheEnd() {
    QFETCH(QString, control);
    QFETCH(int, boundary);
    QFETCH(QString, last);
    Find<QLineEdit>("edtIndicativo")->setText("PY2 XY");
    QAccessibleTextInterface* text = Iface(Find(control))->textInterface();
    QVERIFY(text);
    const auto type = QAccessible::TextBoundaryType(boundary);
    const int end = text->characterCount();
    int start = -2, stop = -2;
    QCOMPARE(text->textAtOffset(end, type, &start, &stop), last);
    QCOMPARE(stop, end);
    const QString first = text->textAtOffset(0, type, &start, &stop);
    QCOMPARE(first, text->text(start, stop));
    QCOMPARE(start, 0);
    QVERIFY(stop > 0 && stop <= end);
    QCOMPARE(text->textAfterOffset(end, type, &start, &stop), QString());
    QCOMPARE(text->textAtOffset(end + 1, type, &start, &stop), QString());
    QCOMPARE(text->textBeforeOffset(end + 1, type, &start, &stop), QString());
    QCOMPARE(text->textAfterOffset(end + 1, type, &start, &stop), QString());
    text->textBeforeOffset(end, type, &start, &stop);
    QVERIFY(stop <= end - last.size());
  }
};

}  // namespace

int RunTextTests(int argc, char** argv) {
  TextTests suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace accessibility_test

#include "accessibility_text_test.moc"
