// The main window driven like a user: every control, the frame that reaches the send tool, the
// bytes of a saved file, loads of good and bad files, and the troubleshooting panel.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "scripted.h"
#include "tests/fixtures/examples.h"
#include "ui/FirmwareDialog.h"
#include "ui/MainWindow.h"
#include "ui/UpDown.h"
#include "ventrel_build_info.h"

using ventrel::ui::UpDown;

namespace {

// Scales a design length to the test's pixels by two thirds, rounded to the nearest whole pixel:
// 492 gives 328, 29 gives 19 (19.33) and 32 gives 21. The factor 2.0 keeps the division in
// floating point; integer division would cut the fraction off instead of rounding it.
int D(int designPixels) { return qRound(designPixels * 2.0 / 3.0); }

// Where a group box's client area starts: 2 pixels in, 3 below the height of the box's text, as
// the original toolkit has it on Windows, on every style.
QPoint ClientOrigin(const QGroupBox* box) { return {2, box->fontMetrics().height() + 3}; }

// The client-area origin of the group box holding `control`.
QPoint GroupOrigin(QWidget* control) {
  // The box has to be the direct parent. A control nested one widget deeper would yield null here
  // and stop the run on the next line, before ClientOrigin reads the pointer.
  auto* box = qobject_cast<QGroupBox*>(control->parentWidget());
  if (!box) qFatal("%s is in no group box", qPrintable(control->objectName()));
  return ClientOrigin(box);
}

// The first control of `window` that stands away from its design place, or empty.
QString Misplaced(QWidget* window) {
  // All numbers are unscaled design pixels. With inGroup set, x and y count from the client area
  // of the surrounding group box; without it they are the widget's position as it stands.
  struct Place {
    const char* name;
    int x, y, w, h;
    bool inGroup;
  };
  // Entries are checked in this order and the search ends at the first mismatch, so a box listed
  // ahead of its controls is reported before them.
  const Place places[] = {
      {"Label1", 0, 0, 492, 48, false},
      {"groupBeacon", 12, 48, 470, 194, false},
      {"chkBeaconAtivo", 14, 0, 87, 29, true},
      {"edtIndicativo", 12, 56, 120, 33, true},
      {"cmbTonalidadeCW", 204, 24, 252, 33, true},
      {"cmbVelocidadeCW", 204, 114, 252, 33, true},
      {"EdtIntervalo", 15, 120, 45, 33, true},
      {"intervalo", 60, 120, 26, 33, true},
      {"groupMisc", 12, 252, 470, 228, false},
      {"cmbBeep", 12, 39, 150, 33, true},
      {"edtTOT", 204, 39, 60, 33, true},
      {"TOT", 264, 39, 26, 33, true},
      {"Label11", 204, 75, 226, 22, true},
      {"chkBeepRotativo", 16, 102, 385, 29, true},
      {"edtRabicho", 96, 144, 60, 33, true},
      {"rabicho", 156, 144, 26, 33, true},
      {"Button1", 12, 480, 470, 72, false},
      {"Button7", 12, 480, 470, 38, false},
      {"Button2", 12, 552, 228, 38, false},
      {"Button3", 240, 552, 242, 38, false},
      {"Label2", 0, 600, 492, 30, false},
      {"config", 504, 12, 480, 33, false},
      {"GroupBox1", 492, 48, 516, 576, false},
      {"Button4", 12, 12, 480, 39, true},
      {"Button5", 12, 60, 480, 36, true},
      {"Button6", 12, 102, 480, 38, true},
      {"Label10", 12, 168, 480, 352, true},
  };
  // Describes where the control really stands, in actual pixels. This text becomes the failure
  // message when a test compares the result with an empty string.
  auto at = [](const char* name, QWidget* control) {
    return QString("%1 at %2,%3 %4x%5")
        .arg(name)
        .arg(control->x())
        .arg(control->y())
        .arg(control->width())
        .arg(control->height());
  };
  for (const Place& place : places) {
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(place.name));
    if (!control) return QString("no %1").arg(place.name);
    // Position and size are rounded separately. EdtIntervalo (15, 120, 45, 33) becomes 10, 80, 30,
    // 22, so its right side meets the up-down beside it, whose x of 60 becomes 40.
    QRect expected(D(place.x), D(place.y), D(place.w), D(place.h));
    // The origin is added after scaling because it is measured from the font and is already in
    // real pixels.
    if (place.inGroup) expected.translate(GroupOrigin(control));
    // A check box widens for a system font wider than the design's, never narrows.
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      expected.setWidth(std::max(expected.width(), box->sizeHint().width()));
    }
    if (control->geometry() != expected) return at(place.name, control);
  }
  // Autosized labels keep their place.
  const Place labels[] = {{"Label3", 204, 0, 0, 0, true},  {"Label4", 204, 84, 0, 0, true},
                          {"kk", 14, 96, 0, 0, true},      {"minutos", 96, 126, 0, 0, true},
                          {"Label5", 14, 12, 0, 0, true},  {"Label6", 204, 12, 0, 0, true},
                          {"Label7", 300, 45, 0, 0, true}, {"Label8", 16, 150, 0, 0, true},
                          {"Label9", 195, 150, 0, 0, true}};
  // Only the position is compared here, so the zero widths and heights above are fillers. The
  // group origin is added without looking at inGroup, which means a label listed here must sit in
  // a group box.
  for (const Place& place : labels) {
    auto* label = window->findChild<QWidget*>(QString::fromLatin1(place.name));
    if (!label) return QString("no %1").arg(place.name);
    if (label->pos() != QPoint(D(place.x), D(place.y)) + GroupOrigin(label)) {
      return at(place.name, label);
    }
  }
  // An empty string means that all entries of both tables were found in place.
  return {};
}

// The first row of the widget's picture that differs from its top-left pixel: where text starts.
int FirstInkedRow(QWidget* widget) {
  // grab() paints the widget into a pixmap, so the measurement is of drawn pixels and not of what
  // the layout claims.
  const QImage image = widget->grab().toImage();
  // The top-left pixel stands for the background. That holds for a widget with a plain background
  // and no frame or glyph in that corner.
  const QRgb background = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) return y;
    }
  }
  // No pixel differed, so nothing was drawn. Callers have to test for -1 before they compare the
  // row with a height.
  return -1;
}

namespace examples = ventrel::examples;
using examples::kMorseFieldBytes;

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

// The frame as the write command line carries it.
std::string Quoted(const std::string& frame) { return "\"" + frame + "\""; }

const std::string kQuotedDefaultFrame = Quoted(examples::kDefaultFrame);

// Encodes a plain record the way a configuration file holds it, so the tests can spell records out
// readably. The length is passed along because a string_view need not end in a null byte.
QByteArray Base64(std::string_view record) {
  return QByteArray(record.data(), static_cast<qsizetype>(record.size())).toBase64();
}

}  // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// a test starts with a fresh window. Input goes in through simulated clicks and keys. What comes
// out is read from the scripted runner (tool runs and launches), the scripted prompts (messages,
// errors, the ended flag) and the controls themselves. The temporary folder is the one member that
// lives on from test to test.
class WindowTest : public QObject {
  Q_OBJECT

 private:
  // The runner and the prompts are declared ahead of the window and the dialog that use them.
  // Members are destroyed in reverse order, so the two users go first even without cleanup.
  std::unique_ptr<ScriptedRunner> runner;
  std::unique_ptr<ScriptedPrompts> prompts;
  std::unique_ptr<ventrel::ui::MainWindow> window;
  // The dialog has a Label4 and a Button1 of its own, names the main window uses as well. Tests
  // reach the dialog's controls through this pointer and not through Find.
  std::unique_ptr<ventrel::ui::FirmwareDialog> firmware;
  // Shared by all tests and deleted with the test object. Files written by one test are still
  // there for the next, so a test that needs a missing file must use a name no other test writes.
  QTemporaryDir dir;

  // Looks the control up by object name and type together. A control that exists under the name
  // but has another type also ends the run, which spares the callers a null check.
  template <class T>
  T* Find(const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
  QComboBox* List(const char* name) { return Find<QComboBox>(name); }
  QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }

  // Creates the file or replaces its contents, so data rows can reuse one name. The QFile is
  // closed when it goes out of scope, which puts the bytes on disk before the path reaches the
  // window.
  QString WriteFile(const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name);
    file.write(bytes);
    return path;
  }

  QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A missing file yields a marker and not an empty array, so a comparison that fails shows the
    // difference between no file and an empty one.
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
  }

  // Every value the window shows, in record order, to compare whole states.
  QStringList Snapshot() {
    // Lists are recorded by index and not by text. The last entry is the config box, so a test
    // comparing two snapshots also notices when that box was rewritten.
    return {Check("chkBeaconAtivo")->isChecked() ? "1" : "0",
            Edit("edtIndicativo")->text(),
            Edit("EdtIntervalo")->text(),
            QString::number(List("cmbTonalidadeCW")->currentIndex()),
            QString::number(List("cmbVelocidadeCW")->currentIndex()),
            QString::number(List("cmbBeep")->currentIndex()),
            Edit("edtTOT")->text(),
            Check("chkBeepRotativo")->isChecked() ? "1" : "0",
            Edit("edtRabicho")->text(),
            Edit("config")->text()};
  }

  // Clicks the write button and returns the argument given to the send tool, quote marks included.
  // Tests that care about the tool's reply must set runner->outputs beforehand.
  std::string WriteAndTakeFrame() {
    // Earlier runs are dropped so that the count below covers this click alone; a test may then
    // write twice and compare the two frames.
    runner->runs.clear();
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    // Exactly one run with exactly one argument is accepted. Anything else gives a text that no
    // expected frame equals, so the comparison fails without reading past the end of a vector.
    if (runner->runs.size() != 1 || runner->runs[0].arguments.size() != 1) return "<no run>";
    return runner->runs[0].arguments[0];
  }

  // The file name must be queued before the click, because the prompt is answered while the click
  // is being handled. Clicking without a queued name acts as a cancelled dialog.
  void Load(const QString& path) {
    prompts->openNames << path;
    QTest::mouseClick(Button("Button3"), Qt::LeftButton);
  }

  // Sends the wheel event straight to the widget, at its centre. Qt counts 120 units for one
  // notch, so 2 notches are an angle of 240; positive values turn the wheel up.
  void WheelOn(QWidget* target, int notches) {
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
  }

 private slots:
  void initTestCase() {
    // A failure here makes Qt Test skip all the tests, which would otherwise fail one by one for
    // lack of a folder.
    QVERIFY(dir.isValid());
    // Fixes the default locale so that results don't depend on the machine's settings. A test that
    // changes it has to put this one back.
    QLocale::setDefault(QLocale::c());
  }

  // The order matters: the runner and the prompts must exist before the window, and the window
  // before the dialog that is built with it. Waiting until the window is exposed means that
  // simulated input meets a window already on screen.
  void init() {
    runner = std::make_unique<ScriptedRunner>();
    prompts = std::make_unique<ScriptedPrompts>();
    window = std::make_unique<ventrel::ui::MainWindow>(*runner, *prompts);
    firmware = std::make_unique<ventrel::ui::FirmwareDialog>(*runner, *prompts, window.get());
    window->SetFirmwareDialog(firmware.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    prompts->messages.clear();  // the companion-file check of the test's working directory
  }

  // The dialog goes before the window it was built with. A Qt parent deletes the children it still
  // has, so the other order could delete a dialog that the unique_ptr also owns.
  void cleanup() {
    firmware.reset();
    window.reset();
  }

  void startsWithTheDefaults() {
    QCOMPARE(window->windowTitle(), QString("Ventrel v1.5"));
    // In record order: beacon off, no callsign, interval 10, tone index 5, speed index 2, beep
    // index 1, time limit 180, rotation off, tail 800, empty config box.
    QCOMPARE(Snapshot(), QStringList({"0", "", "10", "5", "2", "1", "180", "0", "800", ""}));
    // The tones start at 400 Hz and rise by 100, so index 5 is 900 Hz. The texts are compared as
    // well because an index alone would not notice a shifted list.
    QCOMPARE(List("cmbTonalidadeCW")->currentText(), QString("900 Hz"));
    QCOMPARE(List("cmbVelocidadeCW")->currentText(), QString("Média"));
    QCOMPARE(List("cmbBeep")->currentText(), QString("Bip 1"));
    // isHidden() is about the control itself, while a false isVisible() could also come from a
    // hidden parent.
    QVERIFY(Button("Button7")->isHidden());
    QVERIFY(Edit("config")->isHidden());
    QVERIFY(Find<QGroupBox>("GroupBox1")->isHidden());
    QCOMPARE(window->size(), QSize(D(492), D(630)));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  }

  void listsHoldTheirEntries() {
    auto entries = [](QComboBox* list) {
      QStringList out;
      for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
      return out;
    };
    QCOMPARE(entries(List("cmbTonalidadeCW")),
             QStringList({"400 Hz", "500 Hz", "600 Hz", "700 Hz", "800 Hz", "900 Hz", "1.000 Hz",
                          "1.100 Hz", "1.200 Hz"}));
    QCOMPARE(entries(List("cmbVelocidadeCW")),
             QStringList({"Super Rápida", "Rápida", "Média", "Lenta", "Super Lenta"}));
    QCOMPARE(entries(List("cmbBeep")), QStringList({"Sem bip", "Bip 1", "Bip 2", "Bip 3", "Bip 4",
                                                    "Bip 5", "Bip 6", "Bip 7", "Bip 8", "Bip 9"}));
    // A list the user could type into might hold a text without an index, and the record stores
    // the index.
    for (const char* name : {"cmbTonalidadeCW", "cmbVelocidadeCW", "cmbBeep"}) {
      QVERIFY(!List(name)->isEditable());
    }
  }

  void captionsAndTexts() {
    // Object names on the left, shown texts on the right. Two texts are derived from constants of
    // the window's own header, so a changed address or credits text needs no edit here.
    const QList<QPair<const char*, QString>> texts = {
        {"Label1", "Controladora de Repetidora"},
        {"Label3", "Tonalidade CW:"},
        {"Label4", "Velocidade de Cadência do CW:"},
        {"kk", "Intervalo:"},
        {"minutos", "minutos"},
        {"Label5", "Bip:"},
        {"Label6", "Tempo Max de Transmissão:"},
        {"Label7", "segundos"},
        {"Label11", "0 = sem limite de tempo"},
        {"Label8", "Rabicho:"},
        {"Label9", "milissegundos"},
        {"edtIndicativoLabel", "Indicativo:"},
        {"Label2", QString::fromUtf8(ventrel::ui::kWebAddress).toUpper()},
        {"Label10", QString::fromUtf8(ventrel::ui::kCredits)},
    };
    for (const auto& [name, text] : texts) QCOMPARE(Find<QLabel>(name)->text(), text);
    const QList<QPair<const char*, QString>> buttons = {
        {"Button1", "Gravar Configurações"},        {"Button7", "Ler Configurações"},
        {"Button2", "Salvar Config em Arquivo"},    {"Button3", "Carregar Arquivo de Config"},
        {"Button4", "Carregar/Atualizar Firmware"}, {"Button5", "Monitorar Comunicação USB"},
        {"Button6", "Instalar Drivers USB"},
    };
    for (const auto& [name, text] : buttons) QCOMPARE(Button(name)->text(), text);
    QCOMPARE(Check("chkBeaconAtivo")->text(), QString("Ativado"));
    QCOMPARE(Check("chkBeepRotativo")->text(),
             QString("Ativar Bip Rotativo - Trocar Automaticamente"));
    QCOMPARE(Find<QGroupBox>("groupBeacon")->title(), QString(" Identificação da Repetidora "));
    QCOMPARE(Find<QGroupBox>("groupMisc")->title(), QString(" Bip de Cortesia e Funcionamento "));
    QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QString("  Troubleshoot  "));
    QCOMPARE(window->TroubleshootAction()->text(), QString("Troubleshoot"));

    QLabel* title = Find<QLabel>("Label1");
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), D(32));
    QCOMPARE(Find<QLabel>("Label2")->cursor().shape(), Qt::DragMoveCursor);
    // These numbers cannot be typed. They change through the up-downs, the arrow keys and the
    // wheel, as everyControlReachesTheFrame shows.
    for (const char* name : {"EdtIntervalo", "edtTOT", "edtRabicho"}) {
      QVERIFY(Edit(name)->isReadOnly());
      QVERIFY(Edit(name)->alignment() & Qt::AlignHCenter);
    }
    // Six is also the width of the callsign field in the saved record, where shorter callsigns are
    // followed by blanks.
    QCOMPARE(Edit("edtIndicativo")->maxLength(), 6);
  }

  // Text keeps to the top of its label; centred labels are centred across only.
  void labelsKeepTheirTextAtTheTop() {
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const QList<QPair<QLabel*, Qt::Alignment>> labels = {
        {Find<QLabel>("Label1"), centred},
        {Find<QLabel>("Label2"), centred},
        {Find<QLabel>("Label11"), centred},
        {Find<QLabel>("Label10"), centred},
        {firmware->findChild<QLabel*>("Label4"), left},
    };
    // The whole alignment value is compared, so a label that also carried a vertical centring flag
    // would fail.
    for (const auto& [label, alignment] : labels) {
      QVERIFY(label);
      QVERIFY2(label->alignment() == alignment, qPrintable(label->objectName()));
    }
    // The credits stand far taller than their lines: the first line is at the top.
    window->ShowTroubleshootPanel();
    QLabel* credits = Find<QLabel>("Label10");
    // The label is D(352) = 235 pixels high. Text centred vertically would start far below the
    // first line, so a first inked row within one line height proves that it sits at the top. A
    // blank picture gives -1 and fails too.
    const int inked = FirstInkedRow(credits);
    QVERIFY2(inked >= 0 && inked < credits->fontMetrics().height(),
             qPrintable(QString("credits start %1 px down").arg(inked)));
  }

  void controlsStandWhereDesigned() {
    QCOMPARE(Misplaced(window.get()), QString());
    // The label of the callsign stands right above its edit.
    QLabel* label = Find<QLabel>("edtIndicativoLabel");
    // QRect::bottom() is the last row inside the rectangle (y + height - 1), so a label that
    // exactly touches the edit still passes.
    QVERIFY(label->geometry().bottom() < Edit("edtIndicativo")->y());
    QCOMPARE(label->x(), Edit("edtIndicativo")->x());
  }

  // The client area's origin comes from the box's font, not from the style: the same places on
  // Fusion and on the Windows style, moved only by a larger font, and always below the title.
  void groupBoxOriginFollowsTheFont_data() {
    // Two styles by two font sizes make four rows, and both sizes run on both styles.
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("points");
    for (const char* style : {"Fusion", "Windows"}) {
      for (int points : {9, 14}) {
        QTest::addRow("%s %d pt", style, points) << QString(style) << points;
      }
    }
  }

  void groupBoxOriginFollowsTheFont() {
    QFETCH(QString, style);
    QFETCH(int, points);
    // The old style is remembered by name and not by pointer: QApplication::setStyle deletes the
    // style it replaces, so a kept pointer would dangle.
    const QString oldStyle = QApplication::style()->name();
    const QFont oldFont = QApplication::font();
    QStyle* chosen = QStyleFactory::create(style);
    // Checked before anything global has changed, so a style missing from this Qt build fails the
    // row and leaves nothing to restore.
    QVERIFY2(chosen, qPrintable(style));
    QApplication::setStyle(chosen);
    QFont font = oldFont;
    font.setPointSize(points);
    QApplication::setFont(font);
    // These three outlive the inner block so that the last checks can run once the old style and
    // font are back. A failed check returns from the function at once and would skip the
    // restoring.
    QString misplaced;
    QPoint origin;
    int titleBottom = 0;
    {
      // A second window, built after the switch, so that its layout is worked out with the new
      // style and font from the start. It is destroyed at the end of the block, before the style
      // changes back.
      ventrel::ui::MainWindow other(*runner, *prompts);
      misplaced = Misplaced(&other);
      auto* box = other.findChild<QGroupBox*>("groupBeacon");
      auto* first = other.findChild<QWidget*>("chkBeaconAtivo");
      // chkBeaconAtivo stands at 14, 0 in the design. Taking D(14) = 9 off its x leaves the origin
      // of the client area.
      origin = first->pos() - QPoint(D(14), 0);
      // QGroupBox keeps the function that fills this option protected, so it is filled by hand.
      // The title and the label flag are needed for the style to work out where the title is
      // drawn.
      QStyleOptionGroupBox option;
      option.initFrom(box);
      option.text = box->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      titleBottom =
          box->style()
              ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box)
              .bottom();
      QCOMPARE(origin, QPoint(2, QFontMetrics(box->font()).height() + 3));
    }
    // Style and font belong to the whole application. Left changed, they would move the controls
    // in the tests that follow.
    QApplication::setStyle(QStyleFactory::create(oldStyle));
    QApplication::setFont(oldFont);
    QCOMPARE(misplaced, QString());
    QVERIFY2(origin.y() > titleBottom,
             qPrintable(QString("controls start at %1, the title ends at %2")
                            .arg(origin.y())
                            .arg(titleBottom)));
  }

  void tabOrderFollowsTheDesign() {
    // Hidden controls are listed too: Button7, config and the three buttons of the troubleshooting
    // panel. Hiding a widget does not take it out of the focus chain.
    const QStringList expected = {
        "chkBeaconAtivo",  "edtIndicativo", "EdtIntervalo", "intervalo", "cmbTonalidadeCW",
        "cmbVelocidadeCW", "cmbBeep",       "edtTOT",       "TOT",       "chkBeepRotativo",
        "edtRabicho",      "rabicho",       "Button7",      "Button1",   "config",
        "Button2",         "Button3",       "Button4",      "Button5",   "Button6"};
    QStringList chain;
    QWidget* start = Check("chkBeaconAtivo");
    QWidget* current = start;
    // The focus chain is a ring, so the walk ends when it is back at its start. The cap stops a
    // ring that keeps passing listed controls without returning to the first.
    do {
      // Widgets that don't take the Tab key, and names outside the list, are passed over. The test
      // therefore checks the order of the listed controls and does not report additional ones.
      if ((current->focusPolicy() & Qt::TabFocus) && expected.contains(current->objectName())) {
        chain << current->objectName();
      }
      current = current->nextInFocusChain();
    } while (current != start && chain.size() < 100);
    QCOMPARE(chain, expected);
  }

  void writesTheDefaultFrame() {
    // One scripted run that prints nothing, which counts as success.
    runner->outputs["send.exe"] = {""};
    QCOMPARE(WriteAndTakeFrame(), kQuotedDefaultFrame);
    QCOMPARE(runner->runs[0].executable, std::string("send.exe"));
    QCOMPARE(Edit("config")->text(), QString::fromStdString(kQuotedDefaultFrame));
    QCOMPARE(prompts->messages, QStringList({"Configurações enviadas com sucesso!"}));
    // A busy cursor set during the write must be gone afterwards, or it would stay over the whole
    // application.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void judgesWhatTheSendToolPrinted_data() {
    // The limit lies in the number of bytes printed, not in the wording: OK with a line feed is 3
    // bytes and passes, OK with carriage return and line feed is 4 and is reported as no board
    // found.
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("message");
    const QString written = "Configurações enviadas com sucesso!";
    const QString notFound = QString::fromUtf8(ventrel::kBoardNotFoundMessage);
    QTest::newRow("nothing") << QByteArray() << written;
    QTest::newRow("3 bytes") << QByteArray("OK\n") << written;
    QTest::newRow("4 bytes") << QByteArray("OK\r\n") << notFound;
  }

  void judgesWhatTheSendToolPrinted() {
    QFETCH(QByteArray, output);
    QFETCH(QString, message);
    runner->outputs["send.exe"] = {output.toStdString()};
    WriteAndTakeFrame();
    QCOMPARE(prompts->messages, QStringList({message}));
  }

  // Works through the controls by mouse, keys and wheel, then compares the snapshot and the frame.
  // Each input changes its field from the default, so a control left out of the frame shows up as
  // a wrong digit.
  void everyControlReachesTheFrame() {
    // Focus and key input need the active window, and being exposed does not yet mean being
    // active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(Check("chkBeaconAtivo"), Qt::LeftButton);
    Edit("edtIndicativo")->setFocus();
    QTest::keyClicks(Edit("edtIndicativo"), "ab1cde");
    UpDown* intervalo = Find<UpDown>("intervalo");
    for (int i = 0; i < 5; ++i) QTest::mouseClick(intervalo->upButton(), Qt::LeftButton);
    QCOMPARE(Edit("EdtIntervalo")->text(), QString("15"));
    // The tone starts at index 5. Four steps down would reach 9, but the last entry is 8, so the
    // selection stops there.
    for (int i = 0; i < 4; ++i) QTest::keyClick(List("cmbTonalidadeCW"), Qt::Key_Down);
    for (int i = 0; i < 2; ++i) QTest::keyClick(List("cmbVelocidadeCW"), Qt::Key_Up);
    QTest::keyClick(List("cmbBeep"), Qt::Key_Down);
    Edit("edtTOT")->setFocus();
    // Two notches up take 180 to 182; the three Down keys that follow bring it to 179.
    WheelOn(Edit("edtTOT"), 2);
    QCOMPARE(Edit("edtTOT")->text(), QString("182"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(Edit("edtTOT"), Qt::Key_Down);
    QTest::mouseClick(Check("chkBeepRotativo"), Qt::LeftButton);
    // One step by key and one by button take the tail from 800 to 802, so both ways act on the
    // same value.
    QTest::keyClick(Edit("edtRabicho"), Qt::Key_Up);
    QTest::mouseClick(Find<UpDown>("rabicho")->upButton(), Qt::LeftButton);
    QCOMPARE(Snapshot(), QStringList({"1", "ab1cde", "15", "8", "0", "2", "179", "1", "802", ""}));

    const std::string morse(examples::kExampleMorse);
    // The digits read 15 interval, 8 tone, 0 speed, 2 beep, 179 time limit, 1 rotation, 0802 tail.
    // The tail is always four digits, which is why 802 gets a leading zero. The 11 blanks fill up
    // the Morse field.
    QCOMPARE(WriteAndTakeFrame(), "\"}1" + morse + Spaces(11) + "1580217910802\"");
  }

  void savesTheRecordInBase64() {
    const QString path = dir.filePath("defaults.rpcfg");
    prompts->saveNames << path;
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    QCOMPARE(ReadFile(path), QByteArray("MCAgICAgIDEwNTIxMTgwMDA4MDA="));
    // The config box shows the plain record, while the file holds its Base64 form.
    QCOMPARE(Edit("config")->text(), QString::fromStdString(examples::kDefaultRecord));
    QCOMPARE(prompts->messages,
             QStringList({"Configurações salvas com sucesso!\n" + QDir::toNativeSeparators(path)}));

    // Saved again over the file without a question, with the controls' new values.
    Check("chkBeaconAtivo")->setChecked(true);
    // The callsign box is empty at this point, so the typed letters make up the whole callsign.
    // Flag and callsign are the fields that differ from the first save.
    QTest::keyClicks(Edit("edtIndicativo"), "AB1CDE");
    prompts->saveNames << path;
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    QCOMPARE(ReadFile(path), QByteArray("MUFCMUNERTEwNTIxMTgwMDA4MDA="));
    QVERIFY(prompts->errors.isEmpty());
  }

  void cancelledSaveKeepsTheRecordOnly() {
    Check("chkBeaconAtivo")->setChecked(true);
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);  // no name scripted: cancelled
    // The record is put in the config box even though no file is written. It reads 1 flag, six
    // blanks for the empty callsign, 10 interval, 5 tone, 2 speed, 1 beep, 180 time limit, 0
    // rotation, 0800 tail: 20 characters in all.
    QCOMPARE(Edit("config")->text(), QString("1      1052118000800"));
    QVERIFY(prompts->messages.isEmpty());
    QVERIFY(prompts->errors.isEmpty());
  }

  void failedSaveShowsTheErrorBox() {
    // The folder doesn't exist, so the file cannot be created whatever the user's rights.
    const QString path = dir.filePath("no-such-folder/x.rpcfg");
    prompts->saveNames << path;
    QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    QCOMPARE(prompts->errors.size(), 1);
    // The name as the user sees it, with the system's separators.
    QVERIFY2(prompts->errors[0].startsWith("Unable to create file \"" +
                                           QDir::toNativeSeparators(path) + "\": "),
             qPrintable(prompts->errors[0]));
    QVERIFY(prompts->messages.isEmpty());
    // An ordinary error leaves the program running; ended is expected only after the user chooses
    // to abort, as in abortInTheErrorBoxEndsTheProgram.
    QVERIFY(!prompts->ended);
  }

  void loadsAFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("shown");
    // A loaded callsign keeps its padding, so six blanks appear where a new window has an empty
    // box. The tail loses its leading zero: 0800 is shown as 800.
    QTest::newRow("defaults") << Base64(examples::kDefaultRecord)
                              << QStringList({"0", "      ", "10", "5", "2", "1", "180", "0", "800",
                                              QString::fromStdString(examples::kDefaultRecord)});
    // The record splits into 1, AB1CDE, 20, 8, 3, 0, 185, 1 and 0999. All controls get a value
    // other than their default, so a field that was not applied would be noticed.
    QTest::newRow("every field") << Base64("1AB1CDE2083018510999")
                                 << QStringList({"1", "AB1CDE", "20", "8", "3", "0", "185", "1",
                                                 "999", "1AB1CDE2083018510999"});
    // The speed list has no entry 7: it keeps its selection, the later fields still load.
    QTest::newRow("speed 7") << Base64("1AB1   2047318510999")
                             << QStringList({"1", "AB1   ", "20", "4", "2", "3", "185", "1", "999",
                                             "1AB1   2047318510999"});
    // The tone list ends at index 8. A 9 leaves the default 5 selected, and the fields behind it
    // are still applied.
    QTest::newRow("tone 9") << Base64("0      1092118000800")
                            << QStringList({"0", "      ", "10", "5", "2", "1", "180", "0", "800",
                                            "0      1092118000800"});
    // Kept as they are until the next read of the up-down.
    QTest::newRow("out of range") << Base64("0      9952199909999")
                                  << QStringList({"0", "      ", "99", "5", "2", "1", "999", "0",
                                                  "9.999", "0      9952199909999"});
    // The Base64 text is broken in the middle by a line end and has a byte order mark and blanks
    // in front; the record is the same as without them.
    QTest::newRow("blanks, line breaks and a BOM")
        << QByteArray("\xEF\xBB\xBF  MUFCMUNERTEw\r\nNTIxMTgwMDA4MDA=\r\n")
        << QStringList({"1", "AB1CDE", "10", "5", "2", "1", "180", "0", "800",
                        QString::fromStdString(examples::kExampleRecord)});
  }

  void loadsAFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, shown);
    const QString path = WriteFile("load.rpcfg", bytes);
    Load(path);
    // Compared with an empty list, not just tested for emptiness, so that a failure prints the
    // error text.
    QCOMPARE(prompts->errors, QStringList());
    QCOMPARE(Snapshot(), shown);
    QCOMPARE(prompts->messages, QStringList({"Arquivo de configuração carregado!\n" +
                                             QDir::toNativeSeparators(path)}));
  }

  // Loading shows 9.999 unchanged. Writing reads the value through the up-down, which brings it
  // down to its maximum of 1500, and the box then shows the value that was sent.
  void loadedTailOf9999IsWrittenAs1500() {
    Load(WriteFile("tail.rpcfg", Base64("0      1052118009999")));
    QCOMPARE(Edit("edtRabicho")->text(), QString("9.999"));
    QCOMPARE(WriteAndTakeFrame(), "\"}0" + Spaces(kMorseFieldBytes) + "1052118001500\"");
    QCOMPARE(Edit("edtRabicho")->text(), QString("1.500"));
  }

  // The same rule for the time limit: 999 is shown after loading and 254 is sent. In the frame the
  // digits read 10, 5, 2, 1, 254, 0, 0800.
  void loadedTimeLimitOf999IsWrittenAs254() {
    Load(WriteFile("tot.rpcfg", Base64("0      1052199900800")));
    QCOMPARE(Edit("edtTOT")->text(), QString("999"));
    QCOMPARE(WriteAndTakeFrame(), "\"}0" + Spaces(kMorseFieldBytes) + "1052125400800\"");
  }

  // The record pads AB1 with three blanks and the box shows them. Trailing blanks must not change
  // the frame, so writing the loaded callsign and the typed one has to give the same bytes.
  void loadedShortCallsignWritesLikeTheTypedOne() {
    Load(WriteFile("ab1.rpcfg", Base64("0AB1   1052118000800")));
    QCOMPARE(Edit("edtIndicativo")->text(), QString("AB1   "));
    const std::string loaded = WriteAndTakeFrame();
    Edit("edtIndicativo")->setText("AB1");
    QCOMPARE(WriteAndTakeFrame(), loaded);
    QCOMPARE(loaded, Quoted(examples::FrameWith('0', ".- -... .----    ")));
  }

  void badFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "Invalid stream operation";
    QTest::newRow("blanks") << QByteArray(" \r\n\t") << "Invalid stream operation";
    QTest::newRow("garbage") << QByteArray("!!!! ????") << "Invalid stream operation";
    // The interval is the two characters after the callsign, here 1X. The error quotes the field
    // as it was cut from the record, just as the tail in the next row is quoted as 080Z with its
    // leading zero.
    QTest::newRow("bad interval") << Base64("1AB1CDE1X52118000800")
                                  << "\"1X\" is an invalid integer";
    QTest::newRow("bad tail") << Base64("1AB1CDE105211800080Z") << "\"080Z\" is an invalid integer";
    // Without its "=" the text decodes to 18 bytes: too short for a record.
    QTest::newRow("short record") << QByteArray("MUFCMUNERTEwNTIxMTgwMDA4MDA") << QString();
  }

  void badFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // A recognisable text in the config box, and the flag switched off while the bad records carry
    // 1, make a partly applied load visible in the snapshot.
    Edit("config")->setText("before");
    Check("chkBeaconAtivo")->setChecked(false);
    const QStringList before = Snapshot();
    Load(WriteFile("bad.rpcfg", bytes));
    QCOMPARE(prompts->errors.size(), 1);
    // An empty expectation stands for an error whose wording is not checked; that there is exactly
    // one is still required.
    if (!error.isEmpty()) QCOMPARE(prompts->errors[0], error);
    // In the row with the bad tail all earlier fields are valid, yet none of them may appear.
    // Numbers therefore have to be converted before the first control is changed.
    QCOMPARE(Snapshot(), before);
    QVERIFY(prompts->messages.isEmpty());
    QVERIFY(!prompts->ended);
  }

  void missingFileShowsTheOpenError() {
    const QString path = dir.filePath("absent.rpcfg");
    Load(path);
    QCOMPARE(prompts->errors.size(), 1);
    QVERIFY2(prompts->errors[0].startsWith("Unable to open file \"" +
                                           QDir::toNativeSeparators(path) + "\": "),
             qPrintable(prompts->errors[0]));
  }

  void cancelledLoadDoesNothing() {
    const QStringList before = Snapshot();
    // No file name was queued, so the prompt reports a cancelled dialog.
    QTest::mouseClick(Button("Button3"), Qt::LeftButton);
    QCOMPARE(Snapshot(), before);
    QVERIFY(prompts->messages.isEmpty() && prompts->errors.isEmpty());
  }

  void abortInTheErrorBoxEndsTheProgram() {
    // Makes the scripted error box answer with abort. The empty file below is simply a sure way to
    // get an error.
    prompts->abortOnError = true;
    Load(WriteFile("empty.rpcfg", QByteArray()));
    QVERIFY(prompts->ended);
    QVERIFY(prompts->messages.isEmpty());
  }

  void readAppliesTheBoardReply() {
    // A callsign that the reply doesn't contain, to prove that the old text is replaced and not
    // kept or added to.
    Edit("edtIndicativo")->setText("ZZ");
    // The Morse text is 13 characters, and 23 blanks fill the field to 36 before the digits begin.
    // The line end behind the last digit must not disturb the tail.
    const std::string reply = "}1.- -... .----" + Spaces(23) + "2083018510999\r\n";
    runner->outputs["send.exe"] = {""};
    runner->outputs["receive.exe"] = {reply};
    // Called directly because Button7, the read button, stays hidden. Reading needs an answer from
    // both tools, send.exe first and then receive.exe.
    window->ReadFromBoard();
    QCOMPARE(prompts->errors, QStringList());
    QCOMPARE(prompts->messages, QStringList({"Configurações carregadas!"}));
    QCOMPARE(Snapshot(),
             QStringList({"1", "AB1", "20", "8", "3", "0", "185", "1", "999", ".- -... .----"}));
    QVERIFY(Button("Button7")->isHidden());
  }

  void readCutsALongCallsignToSix() {
    const std::string morse = ".- .- .- .- .- .- .-";  // seven letters A
    const std::string reply = examples::FrameWith('0', morse);
    runner->outputs["send.exe"] = {""};
    runner->outputs["receive.exe"] = {reply};
    window->ReadFromBoard();
    QCOMPARE(Edit("edtIndicativo")->text(), QString("AAAAAA"));
    // The cut is lasting: the next write sends six letters, not the seven the board returned.
    QCOMPARE(WriteAndTakeFrame(), Quoted(examples::FrameWith('0', ".- .- .- .- .- .- ")));
  }

  void readWithABadFieldChangesNothing() {
    const QStringList before = Snapshot();
    runner->outputs["send.exe"] = {""};
    // Two Morse characters and 34 blanks fill the field, so the X falls on the tone digit behind
    // the interval 10. Flag and callsign are valid, and still nothing may be applied.
    runner->outputs["receive.exe"] = {"}1.-" + Spaces(34) + "10X2118000800"};
    window->ReadFromBoard();
    QCOMPARE(prompts->errors, QStringList({"\"X\" is an invalid integer"}));
    QCOMPARE(Snapshot(), before);
  }

  void troubleshootWidensTheWindow() {
    // The event goes to a button and not to the window, so the menu has to come up from a right
    // click on a control as well.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                Button("Button1")->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Button("Button1"), &menuEvent);
    QMenu* menu = window->TroubleshootMenu();
    // The menu may appear only after the event loop has run, so the check is repeated until it
    // passes or times out. It is then hidden, as an open popup would catch the mouse events that
    // follow.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    window->TroubleshootAction()->trigger();
    QVERIFY(Find<QGroupBox>("GroupBox1")->isVisible());
    // The width grows from D(492) = 328 to D(1008) = 672, the height stays at 420, and the window
    // remains fixed in size.
    QCOMPARE(window->size(), QSize(D(1008), D(630)));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(Edit("config")->isHidden());

    // The credits' double-click shows the config box, inside the same width.
    QTest::mouseDClick(Find<QLabel>("Label10"), Qt::LeftButton);
    QVERIFY(Edit("config")->isVisible());
    QCOMPARE(window->size(), QSize(D(1008), D(630)));
    QVERIFY(Button("Button7")->isHidden());
  }

  void launchesGoThroughTheRunner() {
    // The tools are there: the launches go out unexamined.
    const QString before = QDir::currentPath();
    // The tools are named by relative paths, so they are looked for in the working directory.
    // Empty files with the right names are enough, as the scripted runner records launches.
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QDir().mkpath("drivers"));
    for (const char* name : {"monitor.exe", "drivers/install.exe"})
      QVERIFY(QFile(name).open(QIODevice::WriteOnly));
    // Goes back to the old directory on every way out from here on, including the early return of
    // a failed check. The working directory belongs to the whole process.
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    window->ShowTroubleshootPanel();
    QTest::mouseClick(Button("Button5"), Qt::LeftButton);
    QTest::mouseClick(Button("Button6"), Qt::LeftButton);
    QTest::mouseClick(Find<QLabel>("Label2"), Qt::LeftButton);
    QCOMPARE(runner->launches.size(), std::size_t{3});
    // The path is passed in quote marks and the parameters stay empty, so a file name is never
    // mistaken for a name with arguments.
    QCOMPARE(runner->launches[0].file, std::string("\"monitor.exe\""));
    QCOMPARE(runner->launches[0].parameters, std::string());
    QVERIFY(runner->launches[0].show == ventrel::ShowCommand::ShowNormal);
    QCOMPARE(runner->launches[1].file, std::string("\"drivers/install.exe\""));
    QCOMPARE(runner->launches[1].parameters, std::string());
    QVERIFY(runner->launches[1].show == ventrel::ShowCommand::ShowNormal);
    // The expected request is built by the helper function, so the test ties the label to that
    // function and leaves the details of opening a web page to it.
    const ventrel::LaunchRequest web = ventrel::WebPageLaunch(ventrel::ui::kWebAddress);
    QCOMPARE(runner->launches[2].file, web.file);
    QCOMPARE(runner->launches[2].parameters, web.parameters);
    QVERIFY(runner->launches[2].show == web.show);
    QVERIFY(prompts->messages.isEmpty());
  }

  void firmwareDialogShowsModallyAndLaunches() {
    window->ShowTroubleshootPanel();
    // Filled in while the dialog is open and checked after it has closed. A failed check inside
    // the callback would leave the callback early, before the dialog is closed.
    QWidget* seen = nullptr;
    QString title;
    QPoint offset;
    bool stayedOpen = false;
    // Only looks and clicks here; the checks follow once the dialog is closed.
    const ModalAnswer<ventrel::ui::FirmwareDialog> answer([&](ventrel::ui::FirmwareDialog* dialog) {
      seen = dialog;
      title = dialog->windowTitle();
      offset = dialog->frameGeometry().center() - window->frameGeometry().center();
      if (auto* button = dialog->findChild<QPushButton*>("Button1")) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The second click shows that the dialog stays open and usable after a launch; two
        // launches are expected below.
        QTest::mouseClick(button, Qt::LeftButton);
      }
      // Has to be read before close(), after which the dialog is hidden in any case.
      stayedOpen = dialog->isVisible();
      dialog->close();
    });
    QTest::mouseClick(Button("Button4"), Qt::LeftButton);
    // Comes first because the values below are collected in the callback and mean nothing if that
    // went wrong.
    QCOMPARE(answer.Failure(), QString());
    // The dialog shown is the object handed over in init, not a new one made for the click.
    QCOMPARE(seen, firmware.get());
    QCOMPARE(title, QString("GRAVAÇÃO FIRMWARE"));
    // Frames centred, the first time too: offscreen windows have a 2-pixel frame.
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
    QVERIFY(stayedOpen);
    QVERIFY(firmware->isHidden());
    QCOMPARE(runner->launches.size(), std::size_t{2});
    const ventrel::LaunchRequest uploader = ventrel::FirmwareUploaderLaunch();
    QCOMPARE(runner->launches[0].file, uploader.file);
    QCOMPARE(runner->launches[0].parameters, uploader.parameters);
    QVERIFY(runner->launches[0].show == uploader.show);
  }

  // Esc closes the firmware dialog as its close button does; the same dialog comes again.
  void firmwareDialogClosesOnEsc() {
    window->ShowTroubleshootPanel();
    int shown = 0;
    const ModalAnswer<ventrel::ui::FirmwareDialog> answer([&](ventrel::ui::FirmwareDialog* dialog) {
      ++shown;
      // Keys go to the widget that has the focus, as they do for a user; with no focus inside the
      // dialog, it receives Esc itself.
      QWidget* focused = dialog->focusWidget() ? dialog->focusWidget() : dialog;
      QTest::keyClick(focused, Qt::Key_Escape);
    });
    QTest::mouseClick(Button("Button4"), Qt::LeftButton);
    QTest::mouseClick(Button("Button4"), Qt::LeftButton);
    QCOMPARE(answer.Failure(), QString());
    // The second click on Button4 must show the dialog again, which proves that Esc hides it
    // without destroying it.
    QCOMPARE(shown, 2);
    QVERIFY(firmware->isHidden());
    QVERIFY(runner->launches.empty());
  }

  void firmwareDialogLayout() {
    // D(480) by D(360) is 320 by 240 pixels.
    QCOMPARE(firmware->size(), QSize(D(480), D(360)));
    QCOMPARE(firmware->minimumSize(), firmware->maximumSize());
    QLabel* steps = firmware->findChild<QLabel*>("Label4");
    QVERIFY(steps);
    QCOMPARE(steps->text(), QString("1. Desconecte a placa de tudo.\r\n2. Clique no botão abaixo."
                                    "\r\n3. Plugue a placa na USB do PC."));
    // Scaled, the text stands at 16, 120 and measures 288 by 56. The button below starts at y =
    // 176, exactly where the text ends.
    QCOMPARE(steps->geometry(), QRect(D(24), D(180), D(432), D(84)));
    QCOMPARE(firmware->findChild<QPushButton*>("Button1")->geometry(),
             QRect(D(60), D(264), D(360), D(84)));
    const Qt::WindowFlags flags = firmware->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  }

  void groupedDigitsOnABrazilianLocale() {
    // Portuguese as used in Brazil groups thousands with a point, so 1.000 is one thousand there
    // and would be one under a reading with a decimal point.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Load(WriteFile("grouped.rpcfg", Base64("0      1052118001000")));
    QCOMPARE(Edit("edtRabicho")->text(), QString("1.000"));
    QCOMPARE(WriteAndTakeFrame(), "\"}0" + Spaces(kMorseFieldBytes) + "1052118001000\"");
    // One step up has to parse the shown text back. 1.000 read as one would give 2, not 1.001.
    QTest::keyClick(Edit("edtRabicho"), Qt::Key_Up);
    QCOMPARE(Edit("edtRabicho")->text(), QString("1.001"));
    // The default locale is global, and the other tests expect the C locale set in initTestCase.
    QLocale::setDefault(QLocale::c());
  }
};

// Supplies main with a QApplication, which widgets need. The include below brings in the
// meta-object code of WindowTest; a Q_OBJECT class defined in a source file needs it there to
// link.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
