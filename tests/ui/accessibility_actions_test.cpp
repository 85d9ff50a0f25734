// Actions a screen reader can take stand for the clicks: the link, the buttons, the lists' popups.
#include "accessibility_fixture.h"

namespace accessibility_test {
namespace {

// The fixture's init() builds a new runner, prompts and window before each slot, so the counts
// below start from zero and index 0 is this test's own launch.
class ActionTests : public WindowFixture {
  Q_OBJECT

 private slots:
  void actionsDoWhatTheClickDoes() {
    QAccessibleInterface* link = Iface(Find("Label2"));
    QVERIFY(link->state().linked);
    QCOMPARE(link->actionInterface()->actionNames(),
             QStringList({QAccessibleActionInterface::pressAction()}));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(runner->launches.size(), std::size_t{1});
    // The expected launch comes from the program's own function, so a changed address needs no
    // edit here.
    const ventrel::LaunchRequest web = ventrel::WebPageLaunch(ventrel::ui::kWebAddress);
    QCOMPARE(runner->launches[0].file, web.file);
    QCOMPARE(runner->launches[0].parameters, web.parameters);

    runner->outputs["send.exe"] = {""};
    // Qt presses a button as it shows a click: down for a moment, then released.
    Iface(Find("Button1"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The click lands only on the release, so the run is waited for.
    QTRY_COMPARE(runner->runs.size(), std::size_t{1});
    QCOMPARE(prompts->messages, QStringList({"Configurações enviadas com sucesso!"}));

    QAccessibleInterface* list = Iface(Find("cmbBeep"));
    QVERIFY(list->state().expandable && !list->state().expanded);
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(list->state().expanded);
    // The same action closes an open popup, so the state goes from collapsed to expanded and back.
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!list->state().expanded);
    QCOMPARE(list->child(0)->role(), QAccessible::List);
    QCOMPARE(list->child(0)->childCount(), 10);
  }

  // The main window has a Button1 too, and Find() searches it first, so the button is looked up in
  // the dialog directly.
  void firmwareButtonPressStartsTheUploader() {
    QAccessibleInterface* button = Iface(firmware->findChild<QPushButton*>("Button1"));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(runner->launches.size(), std::size_t{1});
    QCOMPARE(runner->launches[0].parameters, ventrel::FirmwareUploaderLaunch().parameters);
  }
};

}  // namespace

// The suite's class is local to this source, so other sources start it through this function.
int RunActionTests(int argc, char** argv) {
  ActionTests suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace accessibility_test

#include "accessibility_actions_test.moc"
