// What assistive technology is told of each control of the window, the firmware dialog and the
// boxes: role, name, description, value and range, which label names which control, and what is
// hidden.
#include "accessibility_fixture.h"

namespace accessibility_test {
namespace {

// Reads the window, the firmware dialog and real message boxes through their QAccessible
// interfaces and compares the answers with the expected Portuguese text. Qt Test runs each slot
// that has a partner ending in _data once per row of that partner's table, and the other slots
// once. Controls are looked up by object name, turned into interfaces with Iface, and walked with
// Tree where a whole window or box matters. The tests rely on a window still holding its start
// values and hidden parts, so those that need the hidden parts show them first.
class NameTests : public WindowFixture {
  Q_OBJECT

 private slots:
  // The columns are fetched by name and type in everyControlIsDescribed, so a renamed or retyped
  // column has to change in both places.
  void everyControlIsDescribed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("label");
    const QString web = QString::fromUtf8(ventrel::ui::kWebAddress).toUpper();
    // Ends the description of the three value edits only; their up-downs begin with "setas; "
    // instead. The interval's edit becomes "1 a 60 minutos; somente leitura, mude com as setas".
    const QString readOnly = "; somente leitura, mude com as setas";
    const QString steps =
        "1. Desconecte a placa de tudo.\n2. Clique no botão abaixo.\n3. Plugue a "
        "placa na USB do PC.";
    // An empty value or label means that the check is skipped for that row. An empty description
    // is still compared, so it states that the control must have none.
    struct Row {
      const char* control;
      QAccessible::Role role;
      QString name, description, value, label;
    };
    // A name ending in "@Form1" is looked up in the firmware dialog, because Button1 and Label4
    // exist in both windows. Values such as "10 minutos" and "Bip 1" are what a new window shows
    // before anything is changed.
    const Row rows[] = {
        {"frmPrincipal", QAccessible::Window, "Ventrel v1.5", "", "", ""},
        {"Label1", QAccessible::StaticText, "Controladora de Repetidora", "", "", ""},
        {"groupBeacon", QAccessible::Grouping, "Identificação da Repetidora", "", "", ""},
        {"chkBeaconAtivo", QAccessible::CheckBox, "Ativado", "", "", ""},
        {"edtIndicativo", QAccessible::EditableText, "Indicativo", "até 6 caracteres", "",
         "edtIndicativoLabel"},
        {"cmbTonalidadeCW", QAccessible::ComboBox, "Tonalidade CW", "", "900 Hz", "Label3"},
        {"cmbVelocidadeCW", QAccessible::ComboBox, "Velocidade de Cadência do CW", "", "Média",
         "Label4"},
        {"EdtIntervalo", QAccessible::SpinBox, "Intervalo", "1 a 60 minutos" + readOnly,
         "10 minutos", "kk"},
        {"intervalo", QAccessible::SpinBox, "Intervalo", "setas; 1 a 60 minutos", "10 minutos", ""},
        {"groupMisc", QAccessible::Grouping, "Bip de Cortesia e Funcionamento", "", "", ""},
        {"cmbBeep", QAccessible::ComboBox, "Bip", "", "Bip 1", "Label5"},
        {"edtTOT", QAccessible::SpinBox, "Tempo Max de Transmissão",
         "0 a 254 segundos; 0 = sem limite de tempo" + readOnly, "180 segundos", "Label6"},
        {"TOT", QAccessible::SpinBox, "Tempo Max de Transmissão",
         "setas; 0 a 254 segundos; 0 = sem limite de tempo", "180 segundos", ""},
        {"chkBeepRotativo", QAccessible::CheckBox, "Ativar Bip Rotativo - Trocar Automaticamente",
         "", "", ""},
        {"edtRabicho", QAccessible::SpinBox, "Rabicho", "100 a 1.500 milissegundos" + readOnly,
         "800 milissegundos", "Label8"},
        {"rabicho", QAccessible::SpinBox, "Rabicho", "setas; 100 a 1.500 milissegundos",
         "800 milissegundos", ""},
        {"Button1", QAccessible::Button, "Gravar Configurações", "", "", ""},
        {"Button7", QAccessible::Button, "Ler Configurações", "", "", ""},
        {"Button2", QAccessible::Button, "Salvar Config em Arquivo", "", "", ""},
        {"Button3", QAccessible::Button, "Carregar Arquivo de Config", "", "", ""},
        {"Label2", QAccessible::Link, web, "", "", ""},
        {"config", QAccessible::EditableText, "Última configuração", "", "", ""},
        {"GroupBox1", QAccessible::Grouping, "Troubleshoot", "", "", ""},
        {"Button4", QAccessible::Button, "Carregar/Atualizar Firmware", "", "", ""},
        {"Button5", QAccessible::Button, "Monitorar Comunicação USB", "", "", ""},
        {"Button6", QAccessible::Button, "Instalar Drivers USB", "", "", ""},
        {"Form1", QAccessible::Dialog, "GRAVAÇÃO FIRMWARE", "", "", ""},
        {"Label4@Form1", QAccessible::StaticText, steps, "", "", ""},
        // The steps are read once, from the label; the button holds no second copy.
        {"Button1@Form1", QAccessible::Button, "GRAVAR FIRMWARE", "", "", ""},
    };
    for (const Row& row : rows) {
      // The values go in by position, so their order must stay that of the addColumn calls. The
      // role is cast to int to match its column and is cast back when compared.
      QTest::newRow(row.control) << QString(row.control) << int(row.role) << row.name
                                 << row.description << row.value << row.label;
    }
  }

  void everyControlIsDescribed() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, value);
    QFETCH(QString, label);
    QObject* object = nullptr;
    // The two windows are taken directly, since findChild searches only the descendants of an
    // object and does not return the object itself.
    if (control == "frmPrincipal") {
      object = window.get();
    } else if (control == "Form1") {
      object = firmware.get();
    } else if (control.endsWith("@Form1")) {
      // Keeps the part before the "@": "Button1@Form1" gives "Button1".
      object = firmware->findChild<QWidget*>(control.section('@', 0, 0));
    } else {
      object = Find(control);
    }
    // A failed QVERIFY leaves the test here, so a null from findChild does not reach Iface.
    QVERIFY(object);
    QAccessibleInterface* iface = Iface(object);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    if (!value.isEmpty()) {
      QCOMPARE(iface->text(QAccessible::Value), value);
      // Orca reads a list's entry and a spin button's value from its text, flat review too.
      if (QAccessibleTextInterface* text = iface->textInterface()) {
        QCOMPARE(text->text(0, text->characterCount()), value);
        // Nothing is selected in a spin button's text, nor in a list's while another control
        // has the focus (a screen reader would say it as that control's selection).
        QCOMPARE(text->selectionCount(), 0);
      }
      // The block above passes over a control without a text interface; for a list that would hide
      // a loss, so here it must have one.
      if (QAccessible::Role(role) == QAccessible::ComboBox) QVERIFY(iface->textInterface());
    }
    if (!label.isEmpty()) {
      // The label the user sees beside the control names it, without its colon, both ways.
      auto* shown = Find<QLabel>(label);
      QCOMPARE(shown->buddy(), qobject_cast<QWidget*>(object));
      // The row "Indicativo" expects the label to show "Indicativo:", so the colon is part of what
      // is seen but not of the name.
      QCOMPARE(name + ":", shown->text());
      // value(0) gives an empty string when there is no relation at all, which fails the
      // comparison instead of reading past the end of the list.
      QCOMPARE(Related(iface, QAccessible::Label).value(0), label);
      QVERIFY(Related(Iface(shown), QAccessible::Labelled).contains(control));
    }
  }

  // The value, range and step of each pair, and how the range reads in its description: the
  // limits of the up-down and the unit label the user sees after it; the arrows' says it is them.
  void spinButtonsCarryTheRange_data() {
    // The cells hold object names, not texts. The limits and units are read from the live
    // controls, and an empty hint means that the range has no extra remark.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("hint");
    QTest::newRow("interval") << "EdtIntervalo"
                              << "intervalo"
                              << "minutos"
                              << "";
    QTest::newRow("time limit") << "edtTOT"
                                << "TOT"
                                << "Label7"
                                << "Label11";
    QTest::newRow("tail") << "edtRabicho"
                          << "rabicho"
                          << "Label9"
                          << "";
  }

  // Builds the expected description from the up-down's own limits and the visible labels, then
  // checks that the edit and the up-down report the same numbers.
  void spinButtonsCarryTheRange() {
    QFETCH(QString, edit);
    QFETCH(QString, upDown);
    QFETCH(QString, unit);
    QFETCH(QString, hint);
    auto* control = Find<UpDown>(upDown);
    // The locale is named outright, so the grouping does not depend on the default one: 1500 is
    // written "1.500".
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // For the tail this gives "100 a 1.500 milissegundos".
    QString expected = QString("%1 a %2 %3")
                           .arg(brazil.toString(control->minimum()),
                                brazil.toString(control->maximum()), Find<QLabel>(unit)->text());
    // For the time limit, "0 a 254 segundos" becomes "0 a 254 segundos; 0 = sem limite de tempo".
    if (!hint.isEmpty()) expected += "; " + Find<QLabel>(hint)->text();
    QCOMPARE(Iface(Find(edit))->text(QAccessible::Description),
             expected + "; somente leitura, mude com as setas");
    QCOMPARE(Iface(control)->text(QAccessible::Description), "setas; " + expected);
    for (QAccessibleInterface* iface : {Iface(Find(edit)), Iface(control)}) {
      QAccessibleValueInterface* value = iface->valueInterface();
      QVERIFY(value);
      // The value interface carries the bare number, such as 10; the unit appears only in the text
      // "10 minutos".
      QCOMPARE(value->currentValue().toInt(), control->storedPosition());
      QCOMPARE(value->minimumValue().toInt(), control->minimum());
      QCOMPARE(value->maximumValue().toInt(), control->maximum());
      QCOMPARE(value->minimumStepSize().toInt(), 1);
    }
  }

  // The pair is one spin button: the up-down is its child with two named arrows, and no longer
  // a child of the group box beside it.
  void upDownIsAPartOfItsSpinButton() {
    for (const auto& [edit, upDown] :
         {std::pair{"EdtIntervalo", "intervalo"}, std::pair{"edtTOT", "TOT"},
          std::pair{"edtRabicho", "rabicho"}}) {
      QAccessibleInterface* spin = Iface(Find(edit));
      QAccessibleInterface* part = Iface(Find(upDown));
      QCOMPARE(spin->childCount(), 1);
      // Comparing pointers works because Qt caches one interface per object, so both routes must
      // lead to the same one.
      QCOMPARE(spin->child(0), part);
      QCOMPARE(part->parent(), spin);
      QCOMPARE(spin->indexOfChild(part), 0);
      QAccessibleInterface* group = spin->parent();
      QCOMPARE(group->indexOfChild(part), -1);
      // child() and indexOfChild() are separate calls that could disagree, so the group's children
      // are also walked one by one.
      for (int i = 0; i < group->childCount(); ++i) QVERIFY(group->child(i) != part);
      QCOMPARE(part->childCount(), 2);
      QCOMPARE(part->child(0)->role(), QAccessible::Button);
      // The order counts: child 0 is the arrow that increases and child 1 the one that decreases.
      QCOMPARE(part->child(0)->text(QAccessible::Name), QString("Aumentar"));
      QCOMPARE(part->child(1)->text(QAccessible::Name), QString("Diminuir"));
    }
  }

  // Nothing the user can act on is left without a name, or named after its group box as Qt does
  // on its own; every interface finds its way back to its parent.
  void noControlIsUnnamed() {
    // Both parts start hidden, so they are shown to have their controls checked in the state in
    // which a user meets them.
    window->ShowTroubleshootPanel();
    window->ShowConfigBox();
    const QStringList groups = {"Identificação da Repetidora", "Bip de Cortesia e Funcionamento",
                                "Troubleshoot"};
    // Collects the object names the walk reached. Without the check at the end, a walk that found
    // no controls would pass.
    QStringList seen;
    for (QAccessibleInterface* root : {Iface(window.get()), Iface(firmware.get())}) {
      for (QAccessibleInterface* iface : Tree(root)) {
        // The root is left out because its parent lies outside the tree being walked.
        if (iface != root) {
          QVERIFY(iface->parent());
          // indexOfChild gives -1 when a parent does not list the child, so the link has to hold
          // in both directions.
          QCOMPARE(iface->parent()->indexOfChild(iface) >= 0, true);
        }
        // Groups, labels and other passive parts have had their parent checked by now, but are not
        // held to the naming rules.
        if (!IsControl(iface->role())) continue;
        const QString name = iface->text(QAccessible::Name);
        // An interface need not have a QObject behind it; the "?" keeps the failure message usable
        // without following a null pointer.
        const QString who = iface->object() ? iface->object()->objectName() : "?";
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(who + " has no name"));
        QVERIFY2(!name.endsWith(':'), qPrintable(who + " is named " + name));
        QVERIFY2(!groups.contains(name.trimmed()), qPrintable(who + " is named " + name));
        seen << who;
      }
    }
    // 9 inputs, 7 buttons, 3 arrows' up-downs with 6 arrows, the link, the config box, firmware.
    for (const char* name : {"chkBeaconAtivo",
                             "edtIndicativo",
                             "EdtIntervalo",
                             "cmbTonalidadeCW",
                             "cmbVelocidadeCW",
                             "cmbBeep",
                             "edtTOT",
                             "chkBeepRotativo",
                             "edtRabicho",
                             "intervalo",
                             "TOT",
                             "rabicho",
                             "up",
                             "down",
                             "Label2",
                             "config",
                             "Button1",
                             "Button4",
                             "Button5",
                             "Button6"}) {
      // Tests presence, not number: Button1 exists in both windows, and one hit is enough.
      QVERIFY2(seen.contains(name), name);
    }
  }

  // Looks at the state before and after showing, so a flag stuck at either value fails.
  void hiddenControlsAreInvisible() {
    QVERIFY(Iface(Find("config"))->state().invisible);
    QVERIFY(Iface(Find("Button7"))->state().invisible);
    QVERIFY(Iface(Find("GroupBox1"))->state().invisible);
    window->ShowTroubleshootPanel();
    window->ShowConfigBox();
    QVERIFY(!Iface(Find("config"))->state().invisible);
    QVERIFY(!Iface(Find("GroupBox1"))->state().invisible);
  }

  // The boxes are alerts named by the title whose whole text is read once: from the text they
  // show, not again as their description.
  void boxesReadAsAlertsWithTheirWholeText_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    // The message goes in with "\r\n" and must be read back with a plain "\n".
    QTest::newRow("message") << false << "Configurações salvas com sucesso!\r\n/tmp/a.rpcfg"
                             << "Configurações salvas com sucesso!\n/tmp/a.rpcfg"
                             << QStringList({"OK"});
    // ShowError adds a full stop and two lines of instructions to the message, and these must be
    // read as well.
    QTest::newRow("error") << true << "Invalid stream operation"
                           << "Invalid stream operation.\n\nPress OK to ignore and risk data "
                              "corruption.\nPress Abort to kill the program."
                           << QStringList({"OK", "Abort"});
  }

  // The box is modal, so it is examined from a callback while it is open. The callback copies what
  // it reads into locals, and the comparisons come after the box has closed.
  void boxesReadAsAlertsWithTheirWholeText() {
    QFETCH(bool, error);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    // Starts at a role no box should have, so the role comparison fails if the callback never
    // fills it in.
    QAccessible::Role role = QAccessible::NoRole;
    QString name, description, shown;
    QStringList pressable;
    // Set up before the box is shown, because the call that shows it does not return until the box
    // is closed. The locals are captured by reference and so must be declared first.
    const ModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
      QAccessibleInterface* iface = Iface(box);
      role = iface->role();
      name = iface->text(QAccessible::Name);
      description = iface->text(QAccessible::Description);
      for (QAccessibleInterface* part : Tree(iface)) {
        // Static texts with an empty name are passed over. If several have a name, the last one in
        // the walk is kept.
        if (part->role() == QAccessible::StaticText && !part->text(QAccessible::Name).isEmpty()) {
          shown = part->text(QAccessible::Name);
        }
        if (part->role() == QAccessible::Button) pressable << part->text(QAccessible::Name);
      }
      // Has to come last: it closes the box and lets the waiting Show call return.
      QTest::keyClick(box, Qt::Key_Escape);
    });
    // The real prompts are used here so that an actual QMessageBox opens.
    ventrel::ui::QtPrompts real;
    if (error) {
      real.ShowError(message);
    } else {
      real.ShowMessage(message);
    }
    // Compared first, so a failure reported by the helper ends the test before the values its
    // callback should have filled in are judged.
    QCOMPARE(answer.Failure(), QString());
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, QString("Ventrel v1.5"));
    QCOMPARE(description, QString());
    QCOMPARE(shown, text);
    // The order of buttons in a box varies with the platform's style, so both lists are sorted:
    // "OK", "Abort" becomes "Abort", "OK".
    pressable.sort();
    buttons.sort();
    QCOMPARE(pressable, buttons);
  }
};

}  // namespace

// The class is local to this file, so this function is how main reaches it. qExec returns the
// number of failed tests, which main adds to its total.
int RunNameTests(int argc, char** argv) {
  NameTests suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace accessibility_test

#include "accessibility_names_test.moc"
