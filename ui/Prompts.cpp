#include "ui/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "ui/AppTitle.h"
#include "ui/Centring.h"
#include "ui/ErrorBox.h"

namespace ventrel::ui {
namespace {

const QString kFileFilter = QStringLiteral("Arquivo de Configuração (*.rpcfg)");

// A line feed, a carriage return or a pair of them each make one line break.
QString LineBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// Boxes stand in the middle of the screen, not over their owner, frame and all. The box settles
// its size in its own show event, so it is centred right after that.
class CentredBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) CentreFrame(this, screen->availableGeometry().center());
  }
};

// Where a dialog opens before it has a folder of its own: the user's documents (XDG's on Linux),
// else the home folder. Never the working directory, which holds the board maker's tools (the
// hidden per-user folder when the menu entry starts the window, the program's folder on Windows).
QString FirstFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

// `folder` is the dialog's own, from its last choice; until it has one, it opens in `before`.
QString AskFileName(QFileDialog::AcceptMode mode, const QString& title, QString& folder,
                    const QString& before) {
  QFileDialog dialog(QApplication::activeWindow(), title, folder.isEmpty() ? before : folder,
                     kFileFilter);
  dialog.setAcceptMode(mode);
  // Open accepts a name that does not exist too; the read then fails with its own message.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("rpcfg"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::HideNameFilterDetails);  // the filter's name alone
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString name = dialog.selectedFiles().constFirst();
  if (!name.isEmpty()) folder = QFileInfo(name).absolutePath();
  return name;
}

}  // namespace

QString NativeFileName(QString name, QChar separator) {
  if (separator != QLatin1Char('/')) name.replace(QLatin1Char('/'), separator);
  return name;
}

void QtPrompts::ShowMessage(const QString& text) {
  CentredBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), LineBreaks(text),
                 QMessageBox::NoButton, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

bool QtPrompts::ShowError(const QString& message) {
  CentredBox box(QMessageBox::Critical, QString::fromUtf8(kAppTitle),
                 LineBreaks(ErrorBoxText(message)), QMessageBox::NoButton,
                 QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
  QPushButton* abort = box.addButton(QStringLiteral("Abort"), QMessageBox::DestructiveRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return box.clickedButton() == abort;
}

QString QtPrompts::SaveFileName() {
  // Saving first after a load starts where the loaded file was.
  return AskFileName(QFileDialog::AcceptSave, QStringLiteral("Salvar Arquivo de Configuração"),
                     saveFolder_, openFolder_.isEmpty() ? FirstFolder() : openFolder_);
}

QString QtPrompts::OpenFileName() {
  return AskFileName(QFileDialog::AcceptOpen, QStringLiteral("Carregar Arquivo de Configuração"),
                     openFolder_, FirstFolder());
}

void QtPrompts::OpenedWithoutDialog(const QString& name) {
  openFolder_ = QFileInfo(name).absolutePath();
}

void QtPrompts::EndProgram() {
  std::fflush(nullptr);
  std::exit(0);
}

}  // namespace ventrel::ui
