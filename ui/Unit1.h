#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "codec/settings.h"
#include "link/board.h"
#include "link/runner.h"
#include "ui/MessageBoxes.h"

namespace Ui {
class TfrmPrincipal;
}
class QMenu;
class QAction;
class QComboBox;
class TForm1;

// The configurator's main window: the nine values, the board and file commands, and the hidden
// troubleshooting panel.
class TfrmPrincipal : public QWidget {
  Q_OBJECT

 public:
  TfrmPrincipal(ventrel::ToolRunner& runner, ventrel::ui::Prompts& prompts,
                QWidget* parent = nullptr);
  ~TfrmPrincipal() override;

  void SetFirmwareDialog(TForm1* dialog) { firmware_ = dialog; }
  // Set when a companion file is missing at start: the program then ends.
  bool TerminateRequested() const { return terminate_; }

  // Reading the up-downs clamps them and rewrites their edits.
  ventrel::RepeaterSettings SettingsFromControls();
  // Each field goes to its control at once, in record order.
  void ApplySettings(const ventrel::RepeaterSettings& settings);

  QMenu* PopupMenu1() const { return popupMenu1_; }
  QAction* MenuItem1() const { return menuItem1_; }

 public slots:
  void FormCreate();
  void Button1Click();
  void Button7Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void MenuItem1Click();
  void Label10DblClick();
  void Label2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyOutcome(const ventrel::BoardOutcome& outcome);
  void ShowPopup(QWidget* button, const QPoint& pos);
  // The client area fits the visible controls.
  void Refit();
  void Launch(const ventrel::LaunchRequest& request);

  std::unique_ptr<Ui::TfrmPrincipal> ui_;
  ventrel::ToolRunner& runner_;
  ventrel::ui::Prompts& prompts_;
  TForm1* firmware_ = nullptr;
  QMenu* popupMenu1_;
  QAction* menuItem1_;
  bool terminate_ = false;
  bool centred_ = false;
};
