#include "ui/Unit2.h"

#include "link/tools.h"
#include "ui/Accessibility.h"
#include "ui/BusyCursor.h"
#include "ui/Centring.h"
#include "ui_Unit2.h"

TForm1::TForm1(ventrel::ToolRunner& runner, ventrel::ui::Prompts& prompts, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TForm1>()), runner_(runner), prompts_(prompts) {
  ventrel::ui::InstallAccessibleControls();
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
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() {
  ventrel::ui::RunGuarded(prompts_, [this] {
    ventrel::ui::BusyCursor busy;
    runner_.Launch(ventrel::FirmwareUploaderLaunch());
  });
}

void TForm1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Over the main window, frames and title bars included, each time it opens.
  if (QWidget* owner = parentWidget()) {
    ventrel::ui::CentreFrame(this, owner->frameGeometry().center());
  }
}
