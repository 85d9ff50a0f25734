#pragma once

#include <QDialog>
#include <memory>

#include "link/runner.h"
#include "ui/MessageBoxes.h"

namespace Ui {
class TForm1;
}

inline constexpr const char* kFirmwareSteps =
    "1. Desconecte a placa de tudo.\r\n2. Clique no botão abaixo.\r\n3. Plugue a placa na USB do "
    "PC.";

// The firmware dialog: the steps and the button that starts the uploader. Closing only hides it;
// the close button, Alt+F4, the system menu and Esc close it.
class TForm1 : public QDialog {
  Q_OBJECT

 public:
  TForm1(ventrel::ToolRunner& runner, ventrel::ui::Prompts& prompts, QWidget* parent = nullptr);
  ~TForm1() override;

 public slots:
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TForm1> ui_;
  ventrel::ToolRunner& runner_;
  ventrel::ui::Prompts& prompts_;
};
