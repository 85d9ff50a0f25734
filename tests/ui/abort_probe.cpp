// Shows the real error box, presses Abort, and must never get past it.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "codec/error.h"
#include "modal.h"
#include "ui/ErrorBox.h"
#include "ui/Prompts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const ModalAnswer<QMessageBox> pressAbort([](QMessageBox* box) {
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == QStringLiteral("Abort")) button->click();
    }
  });
  ventrel::ui::QtPrompts prompts;
  ventrel::ui::RunGuarded(prompts, [] { throw ventrel::Error("probe"); });
  std::puts("went on after Abort");
  return 4;
}
