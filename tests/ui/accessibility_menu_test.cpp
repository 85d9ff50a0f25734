// The context menu of "Gravar Configurações": opened by key on its item, kept heard, the focus
// told again once it closes, and the panel it shows.
#include "accessibility_fixture.h"

namespace accessibility_test {
namespace {

class MenuTests : public WindowFixture {
  Q_OBJECT

 private slots:
  // Shift+F10 opens the write button's menu as the Menu key does, on its item; Down and Up keep
  // the item heard though the menu has only one.
  void shiftF10OpensTheMenuAndItStaysHeard() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* button = Find("Button1");
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QMenu* menu = window->TroubleshootMenu();
    QTest::keyClick(button, Qt::Key_F10);
    QVERIFY(!menu->isVisible());
    QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), window->TroubleshootAction());
    const EventLog log;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
      const qsizetype before = log.Of(menu, QAccessible::Focus).size();
      QTest::keyClick(menu, key);
      QTRY_COMPARE(log.Of(menu, QAccessible::Focus).size(), before + 1);
      QCOMPARE(menu->activeAction(), window->TroubleshootAction());
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(Find("Button1")->hasFocus());
  }

  // The menu key opens the menu with its item current, so the item is heard at once.
  void menuOpensOnItsItem() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* button = Find("Button1");
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, button->rect().center(),
                              button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &menuKey);
    QMenu* menu = window->TroubleshootMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), window->TroubleshootAction());
    menu->hide();
  }

  // Once the menu has closed (its item run, or nothing chosen), the focus is told again on the
  // control that kept it, so a screen reader leaves the menu and says the control as it is now.
  void focusIsToldAfterTheMenu() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* button = Find("Button1");
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    for (const bool choose : {false, true}) {
      const EventLog log;
      QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, button->rect().center(),
                                button->mapToGlobal(button->rect().center()));
      QApplication::sendEvent(button, &menuKey);
      QMenu* menu = window->TroubleshootMenu();
      QTRY_VERIFY(menu->isVisible());
      QVERIFY(log.Of(button, QAccessible::Focus).isEmpty());
      if (choose) {
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        menu->hide();
      }
      QTRY_COMPARE(log.Of(button, QAccessible::Focus).size(), 1);
      QCOMPARE(Find("GroupBox1")->isVisible(), choose);
    }
  }

  // While the menu is up, the window is not the active one: Qt tells the window's activity again
  // when the menu takes the keyboard, and an active window there is said after the menu's item.
  void windowIsInactiveWhileItsMenuIsUp() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QAccessibleInterface* frame = Iface(window.get());
    QVERIFY(frame->state().active);
    auto* button = Find("Button1");
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, button->rect().center(),
                              button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &menuKey);
    QMenu* menu = window->TroubleshootMenu();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!frame->state().active);
    QCOMPARE(frame->role(), QAccessible::Window);
    menu->hide();
    QTRY_VERIFY(frame->state().active);
  }

  // The item told again on an arrow is a new object each time: a screen reader says nothing for
  // a focus on the object it is already on.
  void itemToldAgainIsNew() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* button = Find("Button1");
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = window->TroubleshootMenu();
    QTRY_VERIFY(menu->isVisible());
    const EventLog log;
    const auto item = [menu] { return Iface(menu)->child(0); };
    QList<QAccessible::Id> told{QAccessible::uniqueId(item())};
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
      const qsizetype before = log.Of(menu, QAccessible::Focus).size();
      QTest::keyClick(menu, key);
      QTRY_COMPARE(log.Of(menu, QAccessible::Focus).size(), before + 1);
      QVERIFY(!told.contains(QAccessible::uniqueId(item())));
      told << QAccessible::uniqueId(item());
      QCOMPARE(item()->text(QAccessible::Name), QString("Troubleshoot"));
      QCOMPARE(menu->activeAction(), window->TroubleshootAction());
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
  }

  // Showing the panel takes no focus; the button its menu belongs to says it, as a change of the
  // description that a screen reader speaks for the focused control.
  void showingThePanelIsSaid() {
    const EventLog log;
    window->ShowTroubleshootPanel();
    QVERIFY(Find("GroupBox1")->isVisible());
    QCOMPARE(Said(log.Of(Find("Button1"), QAccessible::DescriptionChanged)),
             QStringList({"Painel Troubleshoot aberto à direita"}));
  }
};

}  // namespace

int RunMenuTests(int argc, char** argv) {
  MenuTests suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace accessibility_test

#include "accessibility_menu_test.moc"
