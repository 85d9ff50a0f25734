#pragma once

#include <QString>
#include <memory>

#include "codec/settings.h"
#include "link/board.h"
#include "link/runner.h"
#include "ui/Prompts.h"
#include "ui/TopLevelWindow.h"

namespace Ui {
class MainWindow;
}
class QMenu;
class QAction;
class QComboBox;

namespace ventrel::ui {

class FirmwareDialog;

// The configurator's main window: the nine values, the board and file commands, and the hidden
// troubleshooting panel. The form keeps the object names the layout is checked against:
//
//   object        caption                                   handler
//   frmPrincipal  "Ventrel v1.5"                            CheckCompanionFiles (at start)
//   Button1       "Gravar Configurações"                    WriteToBoard
//   Button7       "Ler Configurações" (hidden)              ReadFromBoard
//   Button2       "Salvar Config em Arquivo"                SaveToFile
//   Button3       "Carregar Arquivo de Config"              LoadFromFile
//   PopupMenu1    the two buttons' context menu
//   MenuItem1     "Troubleshoot"                            ShowTroubleshootPanel
//   GroupBox1     the Troubleshoot panel (hidden)
//   Button4       "Carregar/Atualizar Firmware"             OpenFirmwareDialog
//   Button5       "Monitorar Comunicação USB"               StartUsbMonitor
//   Button6       "Instalar Drivers USB"                    StartDriverInstaller
//   Label2        the maker's web address                   OpenWebPage
//   Label10       the credits (double-click)                ShowConfigBox
//   config        the record last saved, loaded or read (hidden)
//   kk, minutos   "Intervalo:" and its unit; Label3 to Label9 the other captions and units
class MainWindow : public TopLevelWindow {
  Q_OBJECT

 public:
  MainWindow(ToolRunner& runner, Prompts& prompts, QWidget* parent = nullptr);
  ~MainWindow() override;

  void SetFirmwareDialog(FirmwareDialog* dialog) { firmware_ = dialog; }
  // Set when a companion file is missing at start: the program then ends.
  bool TerminateRequested() const { return terminate_; }

  // Reading the up-downs clamps them and rewrites their edits.
  RepeaterSettings SettingsFromControls();
  // Each field goes to its control at once, in record order.
  void ApplySettings(const RepeaterSettings& settings);

  QMenu* TroubleshootMenu() const { return troubleshootMenu_; }
  QAction* TroubleshootAction() const { return troubleshootAction_; }

 public slots:
  void CheckCompanionFiles();
  void WriteToBoard();
  void ReadFromBoard();
  void SaveToFile();
  void LoadFromFile();
  // A settings file named on the command line or dropped onto the window, loaded as if chosen
  // in the open dialog. `name` is absolute.
  void OpenFile(const QString& name);
  void OpenFirmwareDialog();
  void StartUsbMonitor();
  void StartDriverInstaller();
  void ShowTroubleshootPanel();
  void ShowConfigBox();
  void OpenWebPage();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyOutcome(const BoardOutcome& outcome);
  // Keys beyond the form's: refused callsign keys told, Shift+F10, the menu heard, the support
  // text in the tab order.
  void AddKeyboardAccess();
  // Load's steps after the dialog: read, decode, apply, say so.
  void LoadChosenFile(const QString& name);
  void ShowPopup(QWidget* button, const QPoint& pos);
  // The client area fits the visible controls.
  void Refit();
  void Launch(const LaunchRequest& request);
  // The monitor or the driver installer; a box instead when its file is plainly not there.
  void StartHelperTool(const char* file);
  void AcceptFileDrops();

  std::unique_ptr<::Ui::MainWindow> ui_;
  ToolRunner& runner_;
  Prompts& prompts_;
  FirmwareDialog* firmware_ = nullptr;
  QMenu* troubleshootMenu_;
  QAction* troubleshootAction_;
  bool terminate_ = false;
  bool centred_ = false;
};

}  // namespace ventrel::ui
