#pragma once

#include <QDialog>
#include <memory>

#include "link/runner.h"
#include "ui/Prompts.h"

namespace Ui {
class FirmwareDialog;
}

namespace ventrel::ui {

inline constexpr const char* kFirmwareSteps =
    "1. Desconecte a placa de tudo.\r\n2. Clique no botão abaixo.\r\n3. Plugue a placa na USB do "
    "PC.";

// The firmware dialog: the steps and the button that starts the uploader. Closing only hides it;
// the close button, Alt+F4, the system menu and Esc close it. The form's objects: Form1 the
// dialog "GRAVAÇÃO FIRMWARE", Label4 the steps, Button1 "GRAVAR FIRMWARE" (WriteFirmware).
class FirmwareDialog : public QDialog {
  Q_OBJECT

 public:
  FirmwareDialog(ToolRunner& runner, Prompts& prompts, QWidget* parent = nullptr);
  ~FirmwareDialog() override;

 public slots:
  void WriteFirmware();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<::Ui::FirmwareDialog> ui_;
  ToolRunner& runner_;
  Prompts& prompts_;
};

}  // namespace ventrel::ui
