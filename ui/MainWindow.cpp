#include "ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "codec/base64.h"
#include "codec/morse_pauses.h"
#include "codec/settingsfile.h"
#include "codec/values.h"
#include "files/textfile.h"
#include "link/board_lock.h"
#include "link/tools.h"
#include "ui/BusyCursor.h"
#include "ui/CallsignKeys.h"
#include "ui/Centring.h"
#include "ui/ErrorBox.h"
#include "ui/FileDrop.h"
#include "ui/FirmwareDialog.h"
#include "ui/HelperTools.h"
#include "ui/ListEnds.h"
#include "ui/ListTyping.h"
#include "ui/accessibility/Announcements.h"
#include "ui_MainWindow.h"
#include "ventrel_build_info.h"

namespace ventrel::ui {
namespace {

// Byte texts of the board and the settings file map one byte to one character, so a record comes
// back byte for byte and no later field shifts.
QString FromBytes(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::filesystem::path ToPath(const QString& name) {
  return std::filesystem::path(name.toStdU16String());
}

// The design places a group box's controls from its client area, which the original toolkit
// starts 2 pixels in and 3 pixels below the height of the box's text, whatever the style draws.
QPoint ClientOrigin(const QGroupBox* box) { return {2, box->fontMetrics().height() + 3}; }

void PlaceInClientArea(QGroupBox* box) {
  box->ensurePolished();
  const QPoint origin = ClientOrigin(box);
  for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    control->move(control->pos() + origin);
  }
}

// A list keeps its selection when handed an entry it does not have.
void SelectEntry(QComboBox* list, int index) {
  if (index >= 0 && index < list->count()) list->setCurrentIndex(index);
}

constexpr int kCallsignLength = static_cast<int>(kCallsignMaxLength);

// The up-down's limits are the value's, whatever the form says.
void Bind(UpDown* upDown, UpDownEdit* edit, const BoardValue& value) {
  upDown->setMinimum(value.range.minimum);
  upDown->setMaximum(value.range.maximum);
  upDown->setAssociate(edit);
}

}  // namespace

MainWindow::MainWindow(ToolRunner& runner, Prompts& prompts, QWidget* parent)
    : TopLevelWindow(parent),
      ui_(std::make_unique<::Ui::MainWindow>()),
      runner_(runner),
      prompts_(prompts) {
  ui_->setupUi(this);
  for (QGroupBox* box : {ui_->groupBeacon, ui_->groupMisc, ui_->GroupBox1}) PlaceInClientArea(box);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  QFont title(QStringLiteral("Arial"));
  title.setBold(true);
  title.setPixelSize(21);  // 32 px at 144 ppi
  ui_->Label1->setFont(title);
  QPalette black = ui_->Label1->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  ui_->Label1->setPalette(black);

  for (QLabel* label : {ui_->Label3, ui_->Label4, ui_->kk, ui_->minutos, ui_->Label5, ui_->Label6,
                        ui_->Label7, ui_->Label8, ui_->Label9, ui_->edtIndicativoLabel}) {
    label->adjustSize();
  }
  // The design sizes fit the Windows font; a wider system font must not cut the captions.
  for (QCheckBox* box : {ui_->chkBeaconAtivo, ui_->chkBeepRotativo}) {
    box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
  }

  // What the board keys: each character is one byte of the record and of the frame.
  ui_->edtIndicativo->setMaxLength(kCallsignLength);
  ui_->edtIndicativo->setValidator(new CallsignValidator(ui_->edtIndicativo, kCallsignLength));

  Bind(ui_->intervalo, ui_->EdtIntervalo, kIntervalValue);
  Bind(ui_->TOT, ui_->edtTOT, kTimeOutValue);
  Bind(ui_->rabicho, ui_->edtRabicho, kTailValue);
  // A value is said with the unit the label beside it shows, in the singular at 1; a time limit
  // of 0, as the label under it says, is none.
  ui_->EdtIntervalo->setUnit(ui_->minutos->text(), QStringLiteral("minuto"));
  ui_->edtTOT->setUnit(ui_->Label7->text(), QStringLiteral("segundo"));
  ui_->edtTOT->setZeroMeaning(QStringLiteral("sem limite"));
  ui_->edtRabicho->setUnit(ui_->Label9->text(), QStringLiteral("milissegundo"));
  for (QComboBox* list : {ui_->cmbTonalidadeCW, ui_->cmbVelocidadeCW, ui_->cmbBeep}) {
    AnnounceEntryChanges(list);
    PickEntriesByTyping(list);
    TellListEnds(list);
  }

  ui_->Label2->setText(QString::fromUtf8(kWebAddress).toUpper());
  connect(ui_->Label2, &WebLink::activated, this, &MainWindow::OpenWebPage);
  ui_->Label10->setText(QString::fromUtf8(kCredits));
  ui_->Label10->installEventFilter(this);

  troubleshootMenu_ = new QMenu(this);
  troubleshootMenu_->setObjectName(QStringLiteral("PopupMenu1"));
  troubleshootAction_ = troubleshootMenu_->addAction(QStringLiteral("Troubleshoot"));
  troubleshootAction_->setObjectName(QStringLiteral("MenuItem1"));
  connect(troubleshootAction_, &QAction::triggered, this, &MainWindow::ShowTroubleshootPanel);
  TellFocusAfterMenu(troubleshootMenu_);
  connect(ui_->Button1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowPopup(ui_->Button1, pos); });
  connect(ui_->Button7, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowPopup(ui_->Button7, pos); });

  connect(ui_->Button1, &QPushButton::clicked, this, &MainWindow::WriteToBoard);
  connect(ui_->Button7, &QPushButton::clicked, this, &MainWindow::ReadFromBoard);
  connect(ui_->Button2, &QPushButton::clicked, this, &MainWindow::SaveToFile);
  connect(ui_->Button3, &QPushButton::clicked, this, &MainWindow::LoadFromFile);
  connect(ui_->Button4, &QPushButton::clicked, this, &MainWindow::OpenFirmwareDialog);
  connect(ui_->Button5, &QPushButton::clicked, this, &MainWindow::StartUsbMonitor);
  connect(ui_->Button6, &QPushButton::clicked, this, &MainWindow::StartDriverInstaller);

  ui_->Button7->hide();
  ui_->config->hide();
  AcceptFileDrops();
  ui_->GroupBox1->hide();
  AddKeyboardAccess();
  Refit();

  CheckCompanionFiles();
}

MainWindow::~MainWindow() = default;

void MainWindow::CheckCompanionFiles() {
  RunGuarded(prompts_, [this] {
    const std::filesystem::path programFolder = RunningProgramFolder();
    for (const std::string& name : RequiredCompanionFiles()) {
      // A folder of that name is no companion file.
      if (!CompanionFilePresent(".", name, programFolder)) {
        prompts_.ShowMessage(QString::fromStdString(
            MissingFileReport(name, CompanionFileFolders(".", name, programFolder))));
        terminate_ = true;
      }
    }
  });
}

RepeaterSettings MainWindow::SettingsFromControls() {
  RepeaterSettings settings;
  settings.beaconAtivo = ui_->chkBeaconAtivo->isChecked();
  settings.indicativo = ui_->edtIndicativo->text().toLatin1().toStdString();
  settings.intervaloMin = ui_->intervalo->position();
  settings.tonalidadeCW = ui_->cmbTonalidadeCW->currentIndex();
  settings.velocidadeCW = ui_->cmbVelocidadeCW->currentIndex();
  settings.beep = ui_->cmbBeep->currentIndex();
  settings.totSeg = ui_->TOT->position();
  settings.beepRotativo = ui_->chkBeepRotativo->isChecked();
  settings.rabichoMs = ui_->rabicho->position();
  return settings;
}

void MainWindow::ApplySettings(const RepeaterSettings& settings) {
  ui_->chkBeaconAtivo->setChecked(settings.beaconAtivo);
  SetCallsign(ui_->edtIndicativo, FromBytes(settings.indicativo).left(kCallsignLength));
  ui_->intervalo->setPosition(settings.intervaloMin);
  SelectEntry(ui_->cmbTonalidadeCW, settings.tonalidadeCW);
  SelectEntry(ui_->cmbVelocidadeCW, settings.velocidadeCW);
  SelectEntry(ui_->cmbBeep, settings.beep);
  ui_->TOT->setPosition(settings.totSeg);
  ui_->chkBeepRotativo->setChecked(settings.beepRotativo);
  ui_->rabicho->setPosition(settings.rabichoMs);
}

void MainWindow::ApplyOutcome(const BoardOutcome& outcome) {
  if (outcome.displayText) ui_->config->setText(FromBytes(*outcome.displayText));
  if (outcome.reply) ApplySettings(outcome.reply->settings);
  prompts_.ShowMessage(QString::fromStdString(outcome.message));
}

void MainWindow::WriteToBoard() {
  RunGuarded(prompts_, [this] {
    const RepeaterSettings settings = SettingsFromControls();
    BoardOutcome outcome;
    {
      BusyCursor busy;
      // Another Ventrel's operation with the board comes first; a wait that ends shows its box.
      const BoardLock lock;
      outcome = WriteSettingsToBoard(runner_, settings);
    }
    ApplyOutcome(outcome);
  });
}

void MainWindow::ReadFromBoard() {
  RunGuarded(prompts_, [this] {
    BoardOutcome outcome;
    {
      BusyCursor busy;
      // Another Ventrel's operation with the board comes first; a wait that ends shows its box.
      const BoardLock lock;
      outcome = ReadSettingsFromBoard(runner_);
    }
    ApplyOutcome(outcome);
  });
}

void MainWindow::SaveToFile() {
  RunGuarded(prompts_, [this] {
    const std::string record = BuildFileRecord(SettingsFromControls());
    ui_->config->setText(FromBytes(record));
    const QString name = NativeFileName(prompts_.SaveFileName());
    if (name.isEmpty()) return;
    WriteTextFile(EncodeBase64Text(record), ToPath(name));
    prompts_.ShowMessage(QStringLiteral("Configurações salvas com sucesso!\n") + name);
  });
}

void MainWindow::LoadFromFile() {
  RunGuarded(prompts_, [this] {
    const QString name = NativeFileName(prompts_.OpenFileName());
    if (name.isEmpty()) return;
    LoadChosenFile(name);
  });
}

void MainWindow::OpenFile(const QString& name) {
  RunGuarded(prompts_, [this, &name] {
    prompts_.OpenedWithoutDialog(name);
    LoadChosenFile(NativeFileName(name));
  });
}

void MainWindow::LoadChosenFile(const QString& name) {
  const std::string record = DecodeSettingsFile(ReadTextFile(ToPath(name)));
  // The whole record parses before any control or the config box changes.
  const RepeaterSettings settings = ParseFileRecord(record);
  ui_->config->setText(FromBytes(record));
  ApplySettings(settings);
  prompts_.ShowMessage(QStringLiteral("Arquivo de configuração carregado!\n") + name);
  // The box keeps what the file holds; what the board will key there is said once.
  const QByteArray callsign = ui_->edtIndicativo->text().toLatin1();
  const auto note = MorsePauseNote(
      std::string_view(callsign.constData(), callsign.size()),
      [](std::string_view bytes) { return FromBytes(std::string(bytes)).toStdString(); });
  if (note) prompts_.ShowMessage(QString::fromStdString(*note));
}

void MainWindow::AcceptFileDrops() {
  connect(new FileDrop(this), &FileDrop::dropped, this, &MainWindow::OpenFile);
}

void MainWindow::OpenFirmwareDialog() {
  RunGuarded(prompts_, [this] {
    if (!firmware_) return;
    firmware_->exec();
  });
}

void MainWindow::Launch(const LaunchRequest& request) {
  RunGuarded(prompts_, [this, &request] {
    BusyCursor busy;
    runner_.Launch(request);
  });
}

void MainWindow::StartHelperTool(const char* file) {
  RunGuarded(prompts_, [this, file] {
    // The launch names the file in quotes, as the shell takes it.
    const std::string name = std::string(file).substr(1, std::strlen(file) - 2);
    const QString programFolder = QString::fromStdU16String(RunningProgramFolder().u16string());
    // Where no system says a launched file is missing (Linux, Wine), the window tells it, as a
    // write tells a missing send.exe.
    if (HelperToolMissing(QString::fromStdString(name), programFolder)) {
      prompts_.ShowMessage(QString::fromStdString(MissingFileReport(name, {"."})));
      return;
    }
    BusyCursor busy;
    runner_.Launch({file, "", ShowCommand::ShowNormal});
  });
}

void MainWindow::StartUsbMonitor() { StartHelperTool(kMonitorFile); }

void MainWindow::StartDriverInstaller() { StartHelperTool(kDriverInstallerFile); }

void MainWindow::OpenWebPage() { Launch(WebPageLaunch(kWebAddress)); }

void MainWindow::ShowTroubleshootPanel() {
  RunGuarded(prompts_, [this] {
    ui_->GroupBox1->show();
    Refit();
    // Nothing takes the focus there; the button the menu belongs to says the panel is open, as
    // a screen reader speaks a change of the focused control's description, and the focus told
    // again when the menu has closed.
    ui_->Button1->setAccessibleDescription(QStringLiteral("Painel Troubleshoot aberto à direita"));
  });
}

void MainWindow::ShowConfigBox() {
  RunGuarded(prompts_, [this] {
    ui_->config->show();
    Refit();
  });
}

void MainWindow::ShowPopup(QWidget* button, const QPoint& pos) {
  troubleshootMenu_->popup(button->mapToGlobal(pos));
  // With its item current, the menu is heard as it opens, not at the first arrow key.
  troubleshootMenu_->setActiveAction(troubleshootAction_);
}

void MainWindow::Refit() {
  const QRect used = childrenRect();
  setFixedSize(used.x() + used.width(), used.y() + used.height());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->Label10 && event->type() == QEvent::MouseButtonDblClick) {
    ShowConfigBox();
    return true;
  }
  return TopLevelWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    if (QScreen* screen = this->screen()) CentreFrame(this, screen->availableGeometry().center());
  }
  TopLevelWindow::showEvent(event);
}

}  // namespace ventrel::ui
