// The windows' client areas as the system measures them, against their design sizes, laid out at
// 144 pixels per inch and scaled by the system's pixels per inch. VENTREL_EXPECT_DPI, when set,
// is the setting the prefix was made with, so a setting that did not take hold fails.
#include <windows.h>

#include <QPushButton>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "scripted.h"
#include "ui/FirmwareDialog.h"
#include "ui/MainWindow.h"
#include "windows_platform.h"

namespace {

constexpr int kDesignDpi = 144;

// A null window stands for the whole screen, whose device context must be released after use.
int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// MulDiv rounds to the nearest pixel. At 96 dpi the design size 492 x 630 becomes 328 x 420.
QSize Scaled(const QSize& design, int dpi) {
  return {MulDiv(design.width(), dpi, kDesignDpi), MulDiv(design.height(), dpi, kDesignDpi)};
}

// Asks Windows rather than Qt, whose own sizes may be in scaled units. On failure the default
// QSize is -1 x -1, which matches no expected size.
QSize ClientSize(QWidget* window) {
  RECT client{};
  if (!GetClientRect(reinterpret_cast<HWND>(window->winId()), &client)) return {};
  return {client.right - client.left, client.bottom - client.top};
}

QString Text(const QSize& size) {
  return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

}  // namespace

class DpiTest : public QObject {
  Q_OBJECT

  ScriptedRunner runner_;
  ScriptedPrompts prompts_;
  std::unique_ptr<ventrel::ui::MainWindow> window_;
  std::unique_ptr<ventrel::ui::FirmwareDialog> firmware_;
  int dpi_ = 0;

 private slots:
  void initTestCase() {
    dpi_ = SystemDpi();
    const QByteArray expected = qgetenv("VENTREL_EXPECT_DPI");
    // Checked before any window exists; a failure here keeps the test functions from running. Text
    // that is no number converts to 0 and fails too.
    if (!expected.isEmpty()) QCOMPARE(dpi_, expected.toInt());
    window_ = std::make_unique<ventrel::ui::MainWindow>(runner_, prompts_);
    firmware_ = std::make_unique<ventrel::ui::FirmwareDialog>(runner_, prompts_, window_.get());
    window_->SetFirmwareDialog(firmware_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanupTestCase() {
    // The dialog was made with a pointer to the window, so it goes first.
    firmware_.reset();
    window_.reset();
  }

  // Rows run in order: the panel, once shown, stays.
  void mainWindowClientArea_data() {
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QSize>("design");
    QTest::newRow("at start") << false << QSize(492, 630);
    QTest::newRow("with the troubleshooting panel") << true << QSize(1008, 630);
  }

  void mainWindowClientArea() {
    QFETCH(bool, panel);
    QFETCH(QSize, design);
    if (panel) window_->TroubleshootAction()->trigger();

    const QSize expected = Scaled(design, dpi_);
    // Retries for up to five seconds, because the window may get its new size only after more
    // events are handled.
    QTRY_COMPARE_WITH_TIMEOUT(ClientSize(window_.get()), expected, 5000);
    qInfo("%d dpi: main window (%s) client area %s", dpi_, QTest::currentDataTag(),
          qPrintable(Text(ClientSize(window_.get()))));
  }

  void firmwareDialogClientArea() {
    // Repeated here so this test does not depend on the main window's rows having run.
    window_->TroubleshootAction()->trigger();
    QSize measured;
    // Set up before the click, as the handler must measure the dialog while it is open and then
    // reject it to let the test go on.
    ModalAnswer<ventrel::ui::FirmwareDialog> answer(
        [&measured](ventrel::ui::FirmwareDialog* dialog) {
          measured = ClientSize(dialog);
          dialog->reject();
        });
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("Button4")), Qt::LeftButton);
    QVERIFY2(answer.Failure().isEmpty(), qPrintable(answer.Failure()));
    QCOMPARE(answer.Answered(), 1);

    // Logged before the comparison, so the measured size is on record even when the test fails.
    qInfo("%d dpi: firmware dialog client area %s", dpi_, qPrintable(Text(measured)));
    QCOMPARE(measured, Scaled(QSize(480, 360), dpi_));
  }
};

int main(int argc, char** argv) { return RunOnWindowsPlatform<DpiTest>(argc, argv); }

#include "dpi_test.moc"
