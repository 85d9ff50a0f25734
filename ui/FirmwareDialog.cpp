#include "ui/FirmwareDialog.h"

#include "link/tools.h"
#include "ui/BusyCursor.h"
#include "ui/Centring.h"
#include "ui/ErrorBox.h"
#include "ui_FirmwareDialog.h"

namespace ventrel::ui {

FirmwareDialog::FirmwareDialog(ToolRunner& runner, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<::Ui::FirmwareDialog>()),
      runner_(runner),
      prompts_(prompts) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(size());
  setSizeGripEnabled(false);
  ui_->Label4->setText(QString::fromUtf8(kFirmwareSteps));
  ui_->Label4->setFixedSize(ui_->Label4->size());
  // Read as three lines once, as the dialog opens; the button carries no copy of them.
  const QString steps = ui_->Label4->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ui_->Label4->setAccessibleName(steps);
  connect(ui_->Button1, &QPushButton::clicked, this, &FirmwareDialog::WriteFirmware);
}

FirmwareDialog::~FirmwareDialog() = default;

void FirmwareDialog::WriteFirmware() {
  RunGuarded(prompts_, [this] {
    BusyCursor busy;
    runner_.Launch(FirmwareUploaderLaunch());
  });
}

void FirmwareDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Over the main window, frames and title bars included, each time it opens.
  if (QWidget* owner = parentWidget()) {
    CentreFrame(this, owner->frameGeometry().center());
  }
}

}  // namespace ventrel::ui
