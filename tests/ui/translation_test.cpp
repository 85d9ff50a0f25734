// Qt's own texts in Portuguese whatever the system's language (ctest runs this under LANG=C and
// en_US too).
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "ui/Prompts.h"
#include "ui/QtTranslations.h"

namespace {

// A menu entry as the user reads it: no accelerator mark, no shortcut.
QStringList Entries(QMenu* menu) {
  // For example, "&Copiar\tCtrl+C" becomes "Copiar": the mark is removed first, then the text is
  // cut at the tab.
  QStringList entries;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) entries << action->text().remove('&').section('\t', 0, 0);
  return entries;
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Installed on the application once, before any test builds the dialog or the menu whose texts
    // it reads.
    QVERIFY2(ventrel::ui::InstallQtTranslations(*QCoreApplication::instance()),
             qPrintable("no qtbase_pt_BR.qm in " + ventrel::ui::QtTranslationsFolder()));
  }

  void saveDialogSaysCancelar() {
    ventrel::ui::QtPrompts prompts;
    QStringList buttons;
    // Set up before SaveFileName(), which does not return while its dialog is open. The callback
    // notes the button texts from inside that call, then rejects the dialog so that the call ends
    // with an empty name.
    const ModalAnswer<QFileDialog> look([&buttons](QFileDialog* dialog) {
      for (QPushButton* button :
           dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
        buttons << button->text().remove('&');
      dialog->reject();
    });
    QCOMPARE(prompts.SaveFileName(), QString());
    QCOMPARE(look.Failure(), QString());
    QVERIFY2(buttons.contains("Cancelar"), qPrintable(buttons.join('|')));
    QVERIFY2(buttons.contains("Salvar"), qPrintable(buttons.join('|')));
  }

  void lineEditMenuSaysCopiar() {
    QLineEdit edit("AB1");
    // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList entries = Entries(menu.get());
    // contains() on a list matches whole entries, so a longer text holding "Copiar" would not
    // pass.
    for (const char* entry : {"Desfazer", "Copiar", "Colar"})
      QVERIFY2(entries.contains(QString::fromUtf8(entry)), qPrintable(entries.join('|')));
  }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
