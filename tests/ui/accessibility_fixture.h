// The window as assistive technology is given it, shared by the accessibility suites: the
// QAccessible helpers, a log of the events the window sends, and a fixture with the main window
// and the firmware dialog, each suite a class of its own (accessibility_main.cpp runs them all).
#pragma once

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

namespace accessibility_test {

inline QAccessibleInterface* Iface(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return iface;
}

// Every interface under `root`, depth first. The rows of a list's popup are left out: they
// belong to Qt's item views, not to this window.
inline QList<QAccessibleInterface*> Tree(QAccessibleInterface* root) {
  QList<QAccessibleInterface*> all{root};
  if (root->role() == QAccessible::List) return all;
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* child = root->child(i)) all << Tree(child);
  }
  return all;
}

inline QStringList Related(QAccessibleInterface* iface, QAccessible::Relation relation) {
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

inline QStringList Said(const QList<EventLog::Entry>& entries) {
  QStringList said;
  for (const EventLog::Entry& entry : entries) said << entry.said;
  return said;
}

inline bool IsControl(QAccessible::Role role) {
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

// The real window and firmware dialog with scripted tools and prompts, made afresh for each test.
class WindowFixture : public QObject {
  Q_OBJECT

 protected:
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

  // What the window's notifications said, in order.
  QStringList Notes(const EventLog& log) {
    auto* board = window->findChild<ventrel::ui::NoteBoard*>();
    if (!board) return {};
    const QAccessibleInterface* iface = Iface(board);
    if (iface->role() != QAccessible::Notification || iface->state().focusable) return {"?"};
    return Said(log.Of(board, QAccessible::ObjectShow));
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
};

// Each suite, run by accessibility_main.cpp; the result is QTest::qExec's.
int RunNameTests(int argc, char** argv);
int RunValueTests(int argc, char** argv);
int RunListTests(int argc, char** argv);
int RunTextTests(int argc, char** argv);
int RunMenuTests(int argc, char** argv);
int RunActionTests(int argc, char** argv);

}  // namespace accessibility_test
