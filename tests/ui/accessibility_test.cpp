// What assistive technology is given of the window, the firmware dialog and the boxes, through
// the same QAccessible interfaces that Qt's bridges to AT-SPI and UI Automation read: each
// control's role, name, description, value and range, and which label names which control.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "modal.h"
#include "scripted.h"
#include "ui/FirmwareDialog.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"
#include "ui/UpDown.h"
#include "ui/accessibility/ControlFactory.h"
#include "ui/accessibility/SpokenNote.h"
#include "ventrel_build_info.h"

using ventrel::ui::UpDown;

namespace {

QAccessibleInterface* Iface(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return iface;
}

// Every interface under `root`, depth first. The rows of a list's popup are left out: they
// belong to Qt's item views, not to this window.
QList<QAccessibleInterface*> Tree(QAccessibleInterface* root) {
  QList<QAccessibleInterface*> all{root};
  if (root->role() == QAccessible::List) return all;
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* child = root->child(i)) all << Tree(child);
  }
  return all;
}

QStringList Related(QAccessibleInterface* iface, QAccessible::Relation relation) {
  QStringList names;
  for (const auto& [other, kind] : iface->relations(relation)) {
    if (other && other->object()) names << other->object()->objectName();
  }
  return names;
}

// Stands in for Qt's bridges while it lives and keeps each event the window sends, with what its
// source said at that moment. Qt hands events to the hook only while the platform's accessibility
// is on, as a screen reader turns it on; the hook is a plain function, hence the one live log.
class EventLog {
 public:
  struct Entry {
    QAccessible::Event type;
    QObject* object;
    QString said;  // the text put in by a text change, a new description, else the value
    int cursor;    // where a caret event says the caret is, where inserted text begins
  };

  EventLog() {
    live_ = this;
    previous_ = QAccessible::installUpdateHandler(&Record);
    if (QPlatformAccessibility* platform = Platform()) platform->setActive(true);
  }
  ~EventLog() {
    if (QPlatformAccessibility* platform = Platform()) platform->setActive(false);
    QAccessible::installUpdateHandler(previous_);
    live_ = nullptr;
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  QList<Entry> Of(const QObject* object, QAccessible::Event type) const {
    QList<Entry> found;
    for (const Entry& entry : entries_) {
      if (entry.object == object && entry.type == type) found << entry;
    }
    return found;
  }

 private:
  static QPlatformAccessibility* Platform() {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
  }

  static void Record(QAccessibleEvent* event) {
    if (!live_) return;
    Entry entry{event->type(), event->object(), {}, -1};
    QAccessibleInterface* source = event->accessibleInterface();
    if (event->type() == QAccessible::TextUpdated) {
      entry.said = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    } else if (event->type() == QAccessible::TextInserted) {
      const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
      entry.said = inserted->textInserted();
      entry.cursor = inserted->changePosition();
    } else if (event->type() == QAccessible::DescriptionChanged && source) {
      entry.said = source->text(QAccessible::Description);
    } else if (source) {
      entry.said = source->text(QAccessible::Value);
    }
    if (event->type() == QAccessible::TextCaretMoved) {
      entry.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    }
    live_->entries_ << entry;
  }

  static inline EventLog* live_ = nullptr;
  QAccessible::UpdateHandler previous_ = nullptr;
  QList<Entry> entries_;
};

QStringList Said(const QList<EventLog::Entry>& entries) {
  QStringList said;
  for (const EventLog::Entry& entry : entries) said << entry.said;
  return said;
}

bool IsControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Link:
      return true;
    default:
      return false;
  }
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedRunner> runner;
  std::unique_ptr<ScriptedPrompts> prompts;
  std::unique_ptr<ventrel::ui::MainWindow> window;
  std::unique_ptr<ventrel::ui::FirmwareDialog> firmware;

  template <class T = QWidget>
  T* Find(const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found) found = firmware->findChild<T*>(name);
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
  }

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    // As the program does at its start, before any window.
    ventrel::ui::InstallAccessibleControls();
  }

  void init() {
    runner = std::make_unique<ScriptedRunner>();
    prompts = std::make_unique<ScriptedPrompts>();
    window = std::make_unique<ventrel::ui::MainWindow>(*runner, *prompts);
    firmware = std::make_unique<ventrel::ui::FirmwareDialog>(*runner, *prompts, window.get());
    window->SetFirmwareDialog(firmware.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    prompts->messages.clear();
  }

  void cleanup() {
    firmware.reset();
    window.reset();
  }

  void everyControlIsDescribed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("label");
    const QString web = QString::fromUtf8(ventrel::ui::kWebAddress).toUpper();
    const QString readOnly = "; somente leitura, mude com as setas";
    const QString steps =
        "1. Desconecte a placa de tudo.\n2. Clique no botão abaixo.\n3. Plugue a "
        "placa na USB do PC.";
    struct Row {
      const char* control;
      QAccessible::Role role;
      QString name, description, value, label;
    };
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
        {"intervalo", QAccessible::SpinBox, "Intervalo (setas)", "1 a 60 minutos", "10 minutos",
         ""},
        {"groupMisc", QAccessible::Grouping, "Bip de Cortesia e Funcionamento", "", "", ""},
        {"cmbBeep", QAccessible::ComboBox, "Bip", "", "Bip 1", "Label5"},
        {"edtTOT", QAccessible::SpinBox, "Tempo Max de Transmissão",
         "0 a 254 segundos; 0 = sem limite de tempo" + readOnly, "180 segundos", "Label6"},
        {"TOT", QAccessible::SpinBox, "Tempo Max de Transmissão (setas)",
         "0 a 254 segundos; 0 = sem limite de tempo", "180 segundos", ""},
        {"chkBeepRotativo", QAccessible::CheckBox, "Ativar Bip Rotativo - Trocar Automaticamente",
         "", "", ""},
        {"edtRabicho", QAccessible::SpinBox, "Rabicho", "100 a 1.500 milissegundos" + readOnly,
         "800 milissegundos", "Label8"},
        {"rabicho", QAccessible::SpinBox, "Rabicho (setas)", "100 a 1.500 milissegundos",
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
    if (control == "frmPrincipal") {
      object = window.get();
    } else if (control == "Form1") {
      object = firmware.get();
    } else if (control.endsWith("@Form1")) {
      object = firmware->findChild<QWidget*>(control.section('@', 0, 0));
    } else {
      object = Find(control);
    }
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
      if (QAccessible::Role(role) == QAccessible::ComboBox) QVERIFY(iface->textInterface());
    }
    if (!label.isEmpty()) {
      // The label the user sees beside the control names it, without its colon, both ways.
      auto* shown = Find<QLabel>(label);
      QCOMPARE(shown->buddy(), qobject_cast<QWidget*>(object));
      QCOMPARE(name + ":", shown->text());
      QCOMPARE(Related(iface, QAccessible::Label).value(0), label);
      QVERIFY(Related(Iface(shown), QAccessible::Labelled).contains(control));
    }
  }

  // The value, range and step of each pair, and how the range reads in its description: the
  // limits of the up-down and the unit label the user sees after it.
  void spinButtonsCarryTheRange_data() {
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

  void spinButtonsCarryTheRange() {
    QFETCH(QString, edit);
    QFETCH(QString, upDown);
    QFETCH(QString, unit);
    QFETCH(QString, hint);
    auto* control = Find<UpDown>(upDown);
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QString expected = QString("%1 a %2 %3")
                           .arg(brazil.toString(control->minimum()),
                                brazil.toString(control->maximum()), Find<QLabel>(unit)->text());
    if (!hint.isEmpty()) expected += "; " + Find<QLabel>(hint)->text();
    QCOMPARE(Iface(Find(edit))->text(QAccessible::Description),
             expected + "; somente leitura, mude com as setas");
    QCOMPARE(Iface(control)->text(QAccessible::Description), expected);
    for (QAccessibleInterface* iface : {Iface(Find(edit)), Iface(control)}) {
      QAccessibleValueInterface* value = iface->valueInterface();
      QVERIFY(value);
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
      QCOMPARE(spin->child(0), part);
      QCOMPARE(part->parent(), spin);
      QCOMPARE(spin->indexOfChild(part), 0);
      QAccessibleInterface* group = spin->parent();
      QCOMPARE(group->indexOfChild(part), -1);
      for (int i = 0; i < group->childCount(); ++i) QVERIFY(group->child(i) != part);
      QCOMPARE(part->childCount(), 2);
      QCOMPARE(part->child(0)->role(), QAccessible::Button);
      QCOMPARE(part->child(0)->text(QAccessible::Name), QString("Aumentar"));
      QCOMPARE(part->child(1)->text(QAccessible::Name), QString("Diminuir"));
    }
  }

  // Nothing the user can act on is left without a name, or named after its group box as Qt does
  // on its own; every interface finds its way back to its parent.
  void noControlIsUnnamed() {
    window->ShowTroubleshootPanel();
    window->ShowConfigBox();
    const QStringList groups = {"Identificação da Repetidora", "Bip de Cortesia e Funcionamento",
                                "Troubleshoot"};
    QStringList seen;
    for (QAccessibleInterface* root : {Iface(window.get()), Iface(firmware.get())}) {
      for (QAccessibleInterface* iface : Tree(root)) {
        if (iface != root) {
          QVERIFY(iface->parent());
          QCOMPARE(iface->parent()->indexOfChild(iface) >= 0, true);
        }
        if (!IsControl(iface->role())) continue;
        const QString name = iface->text(QAccessible::Name);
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
      QVERIFY2(seen.contains(name), name);
    }
  }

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
    QCOMPARE(tail->text(QAccessible::Value), QString("9999 milissegundos"));
    QAccessibleTextInterface* text = tail->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QString("9999 milissegundos"));
  }

  void actionsDoWhatTheClickDoes() {
    QAccessibleInterface* link = Iface(Find("Label2"));
    QVERIFY(link->state().linked);
    QCOMPARE(link->actionInterface()->actionNames(),
             QStringList({QAccessibleActionInterface::pressAction()}));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(runner->launches.size(), std::size_t{1});
    const ventrel::LaunchRequest web = ventrel::WebPageLaunch(ventrel::ui::kWebAddress);
    QCOMPARE(runner->launches[0].file, web.file);
    QCOMPARE(runner->launches[0].parameters, web.parameters);

    runner->outputs["send.exe"] = {""};
    // Qt presses a button as it shows a click: down for a moment, then released.
    Iface(Find("Button1"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(runner->runs.size(), std::size_t{1});
    QCOMPARE(prompts->messages, QStringList({"Configurações enviadas com sucesso!"}));

    QAccessibleInterface* list = Iface(Find("cmbBeep"));
    QVERIFY(list->state().expandable && !list->state().expanded);
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(list->state().expanded);
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!list->state().expanded);
    QCOMPARE(list->child(0)->role(), QAccessible::List);
    QCOMPARE(list->child(0)->childCount(), 10);
  }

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
  // changes nothing, as in the design), the up-down says it is the arrows of that value.
  void aValuesTwoStopsSoundDifferent() {
    for (const auto& [edit, upDown] :
         {std::pair{"EdtIntervalo", "intervalo"}, std::pair{"edtTOT", "TOT"},
          std::pair{"edtRabicho", "rabicho"}}) {
      QAccessibleInterface* field = Iface(Find(edit));
      QAccessibleInterface* arrows = Iface(Find(upDown));
      QVERIFY(field->state().readOnly);
      QVERIFY(!field->state().editable);
      QVERIFY(field->text(QAccessible::Description).contains("somente leitura"));
      QCOMPARE(arrows->text(QAccessible::Name), field->text(QAccessible::Name) + " (setas)");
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

  // What the window's notifications said, in order.
  QStringList Notes(const EventLog& log) {
    auto* board = window->findChild<ventrel::ui::NoteBoard*>();
    if (!board) return {};
    const QAccessibleInterface* iface = Iface(board);
    if (iface->role() != QAccessible::Notification || iface->state().focusable) return {"?"};
    return Said(log.Of(board, QAccessible::ObjectShow));
  }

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

  // Showing the panel takes no focus; the button its menu belongs to says it, as a change of the
  // description that a screen reader speaks for the focused control.
  void showingThePanelIsSaid() {
    const EventLog log;
    window->ShowTroubleshootPanel();
    QVERIFY(Find("GroupBox1")->isVisible());
    QCOMPARE(Said(log.Of(Find("Button1"), QAccessible::DescriptionChanged)),
             QStringList({"Painel Troubleshoot aberto à direita"}));
  }

  void listsTellTheirNewEntry() {
    auto* list = Find<QComboBox>("cmbVelocidadeCW");
    list->setCurrentIndex(0);
    QAccessibleInterface* iface = Iface(list);
    QCOMPARE(iface->text(QAccessible::Name), QString("Velocidade de Cadência do CW"));
    QCOMPARE(iface->text(QAccessible::Value), QString("Super Rápida"));
  }

  void hiddenControlsAreInvisible() {
    QVERIFY(Iface(Find("config"))->state().invisible);
    QVERIFY(Iface(Find("Button7"))->state().invisible);
    QVERIFY(Iface(Find("GroupBox1"))->state().invisible);
    window->ShowTroubleshootPanel();
    window->ShowConfigBox();
    QVERIFY(!Iface(Find("config"))->state().invisible);
    QVERIFY(!Iface(Find("GroupBox1"))->state().invisible);
  }

  void firmwareButtonPressStartsTheUploader() {
    QAccessibleInterface* button = Iface(firmware->findChild<QPushButton*>("Button1"));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(runner->launches.size(), std::size_t{1});
    QCOMPARE(runner->launches[0].parameters, ventrel::FirmwareUploaderLaunch().parameters);
  }

  // The boxes are alerts named by the title whose whole text is read once: from the text they
  // show, not again as their description.
  void boxesReadAsAlertsWithTheirWholeText_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("message") << false << "Configurações salvas com sucesso!\r\n/tmp/a.rpcfg"
                             << "Configurações salvas com sucesso!\n/tmp/a.rpcfg"
                             << QStringList({"OK"});
    QTest::newRow("error") << true << "Invalid stream operation"
                           << "Invalid stream operation.\n\nPress OK to ignore and risk data "
                              "corruption.\nPress Abort to kill the program."
                           << QStringList({"OK", "Abort"});
  }

  void boxesReadAsAlertsWithTheirWholeText() {
    QFETCH(bool, error);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QAccessible::Role role = QAccessible::NoRole;
    QString name, description, shown;
    QStringList pressable;
    const ModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
      QAccessibleInterface* iface = Iface(box);
      role = iface->role();
      name = iface->text(QAccessible::Name);
      description = iface->text(QAccessible::Description);
      for (QAccessibleInterface* part : Tree(iface)) {
        if (part->role() == QAccessible::StaticText && !part->text(QAccessible::Name).isEmpty()) {
          shown = part->text(QAccessible::Name);
        }
        if (part->role() == QAccessible::Button) pressable << part->text(QAccessible::Name);
      }
      QTest::keyClick(box, Qt::Key_Escape);
    });
    ventrel::ui::QtPrompts real;
    if (error) {
      real.ShowError(message);
    } else {
      real.ShowMessage(message);
    }
    QCOMPARE(answer.Failure(), QString());
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, QString("Ventrel v1.5"));
    QCOMPARE(description, QString());
    QCOMPARE(shown, text);
    pressable.sort();
    buttons.sort();
    QCOMPARE(pressable, buttons);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
