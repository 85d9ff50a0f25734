// The window's launches through the real shell under Wine. Stand-ins named monitor.exe,
// drivers\install.exe and micronucleus.exe in the working folder record how they were started; so
// does one named cmd.exe there, which must never run in place of the system's own;
// the browser that Wine's winebrowser starts for the web address records the address it got.
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <chrono>
#include <memory>

#include "launch_record.h"
#include "link/runner.h"
#include "link/tools.h"
#include "modal.h"
#include "scripted.h"
#include "ui/FirmwareDialog.h"
#include "ui/MainWindow.h"
#include "ventrel_build_info.h"
#include "windows_platform.h"

namespace {

using namespace std::chrono_literals;

// A start through the shell, with a console of its own, takes about a second under Wine.
constexpr auto kLaunchBound = 30s;

QString Describe(const LaunchRecord& record) {
  QStringList lines;
  for (auto it = record.begin(); it != record.end(); ++it) lines << it.key() + "=" + it.value();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

Q_DECLARE_METATYPE(ventrel::ShowCommand)

class LaunchTest : public QObject {
  Q_OBJECT

  QTemporaryDir work_;     // the working folder, laid out as the program expects
  QTemporaryDir records_;  // where the stand-ins write, apart so no record matches *.hex
  QString home_;
  ventrel::SystemToolRunner runner_;
  ScriptedPrompts prompts_;
  std::unique_ptr<ventrel::ui::MainWindow> window_;
  std::unique_ptr<ventrel::ui::FirmwareDialog> firmware_;

  QString RecordPath(const QString& standIn) const {
    return records_.filePath(standIn + QStringLiteral(".record"));
  }

  QPushButton* Button(QWidget* in, const QString& name) {
    auto* button = in->findChild<QPushButton*>(name);
    if (!button) qFatal("no button %s", qPrintable(name));
    return button;
  }

  // The record of a stand-in started after this call; empty when none came within the bound.
  LaunchRecord AwaitRecord(const QString& standIn) {
    const std::optional<QByteArray> bytes = AwaitFile(RecordPath(standIn), kLaunchBound);
    return bytes ? ParseLaunchRecord(*bytes) : LaunchRecord();
  }

  // The system folder's cmd.exe.
  static QString SystemCmd() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return QString::fromWCharArray(folder, static_cast<int>(length)) + QStringLiteral("\\cmd.exe");
  }

 private slots:
  void initTestCase() {
    QVERIFY(work_.isValid());
    QVERIFY(records_.isValid());
    home_ = QDir::currentPath();
    const QString recorder = QCoreApplication::applicationDirPath() + "/launch_recorder.exe";
    QVERIFY(QDir(work_.path()).mkpath(QStringLiteral("drivers")));
    for (const char* name : {"monitor.exe", "drivers/install.exe", "micronucleus.exe", "cmd.exe"}) {
      QVERIFY2(QFile::copy(recorder, work_.filePath(QString::fromLatin1(name))), name);
    }
    for (const std::string& name : ventrel::RequiredCompanionFiles()) {
      QFile file(work_.filePath(QString::fromStdString(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const std::wstring folder = QDir::toNativeSeparators(records_.path()).toStdWString();
    QVERIFY(SetEnvironmentVariableW(L"VENTREL_LAUNCH_RECORDS", folder.c_str()));
    QVERIFY(QDir::setCurrent(work_.path()));

    window_ = std::make_unique<ventrel::ui::MainWindow>(runner_, prompts_);
    firmware_ = std::make_unique<ventrel::ui::FirmwareDialog>(runner_, prompts_, window_.get());
    window_->SetFirmwareDialog(firmware_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(prompts_.messages, QStringList());  // every companion file was found
    window_->TroubleshootAction()->trigger();
  }

  void cleanup() {
    const QDir work(work_.path());
    for (const QString& name : work.entryList({QStringLiteral("*.hex")}, QDir::Files)) {
      QVERIFY(QFile::remove(work.filePath(name)));
    }
    // The planted cmd.exe never ran: each launch through cmd waited for a stand-in that cmd
    // started, so the decoy would have written its record by now.
    QVERIFY2(!QFile::exists(RecordPath(QStringLiteral("cmd"))),
             "the cmd.exe in the working folder ran instead of the system's");
    // The system reports nothing about a launch.
    QCOMPARE(prompts_.messages, QStringList());
    QCOMPARE(prompts_.errors, QStringList());
  }

  void cleanupTestCase() {
    firmware_.reset();
    window_.reset();
    QDir::setCurrent(home_);
  }

  void companionButtonStartsItsProgramShownNormally_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<QString>("program");
    QTest::newRow("USB monitor") << "Button5"
                                 << "monitor"
                                 << "monitor.exe";
    QTest::newRow("driver installer") << "Button6"
                                      << "install"
                                      << "drivers/install.exe";
  }

  void companionButtonStartsItsProgramShownNormally() {
    QFETCH(QString, button);
    QFETCH(QString, standIn);
    QFETCH(QString, program);
    QFile::remove(RecordPath(standIn));

    QTest::mouseClick(Button(window_.get(), button), Qt::LeftButton);
    const LaunchRecord record = AwaitRecord(standIn);
    QVERIFY2(!record.isEmpty(), qPrintable(program + " left no record within 30 s"));
    const QString seen = Describe(record);

    // The program in the working folder, with no parameters, started there, shown normally.
    QVERIFY2(SamePath(record["image"], work_.filePath(program)), qPrintable(seen));
    QCOMPARE(CommandParameters(record["command_line"]), QString());
    QVERIFY2(SamePath(record["directory"], work_.path()), qPrintable(seen));
    QCOMPARE(record["flags"].toUInt() & STARTF_USESHOWWINDOW, DWORD{STARTF_USESHOWWINDOW});
    QCOMPARE(record["show"].toInt(), SW_SHOWNORMAL);
    // Started by the window's own process, through no command interpreter.
    QCOMPARE(record["parent.pid"].toLongLong(), QCoreApplication::applicationPid());
  }

  void firmwareButtonRunsTheUploaderThroughCmd_data() {
    QTest::addColumn<QStringList>("firmwareFiles");
    QTest::addColumn<QStringList>("uploaderArguments");
    // cmd hands the wildcard on as written; a C runtime that expands wildcards then finds the
    // image, and leaves the pattern as it is when nothing matches.
    QTest::newRow("no firmware file") << QStringList() << QStringList{"--run", "*.hex"};
    QTest::newRow("one firmware file")
        << QStringList{"firmware.hex"} << QStringList{"--run", "firmware.hex"};
  }

  void firmwareButtonRunsTheUploaderThroughCmd() {
    QFETCH(QStringList, firmwareFiles);
    QFETCH(QStringList, uploaderArguments);
    for (const QString& name : firmwareFiles) {
      QFile file(work_.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile::remove(RecordPath(QStringLiteral("micronucleus")));

    ModalAnswer<ventrel::ui::FirmwareDialog> answer([this](ventrel::ui::FirmwareDialog* dialog) {
      QTest::mouseClick(Button(dialog, QStringLiteral("Button1")), Qt::LeftButton);
      dialog->reject();
    });
    QTest::mouseClick(Button(window_.get(), QStringLiteral("Button4")), Qt::LeftButton);
    QVERIFY2(answer.Failure().isEmpty(), qPrintable(answer.Failure()));
    QCOMPARE(answer.Answered(), 1);

    const LaunchRecord record = AwaitRecord(QStringLiteral("micronucleus"));
    QVERIFY2(!record.isEmpty(), "micronucleus.exe left no record within 30 s");
    const QString seen = Describe(record);

    // The uploader in the working folder, started there, in the visible console of cmd.
    QVERIFY2(SamePath(record["image"], work_.filePath("micronucleus.exe")), qPrintable(seen));
    QCOMPARE(CommandParameters(record["command_line"]), QStringLiteral("--run *.hex"));
    QVERIFY2(SamePath(record["directory"], work_.path()), qPrintable(seen));
    QCOMPARE(record["console"], QStringLiteral("visible"));
    QCOMPARE(RecordedArguments(record), uploaderArguments);

    // cmd, started by the window's process with the command, in the working folder, shown
    // normally.
    QVERIFY2(SamePath(record["parent.image"], SystemCmd()), qPrintable(seen));
    QCOMPARE(CommandParameters(record["parent.command_line"]),
             QStringLiteral("/c micronucleus.exe --run *.hex"));
    QVERIFY2(SamePath(record["parent.directory"], work_.path()), qPrintable(seen));
    QCOMPARE(record["parent.flags"].toUInt() & STARTF_USESHOWWINDOW, DWORD{STARTF_USESHOWWINDOW});
    QCOMPARE(record["parent.show"].toInt(), SW_SHOWNORMAL);
    QCOMPARE(record["grandparent.pid"].toLongLong(), QCoreApplication::applicationPid());
  }

  // The web address goes through a cmd that ends before anything it starts could look at it;
  // the same launch with the command the recorder can see shows how the show command reaches cmd.
  void showCommandReachesCmd_data() {
    QTest::addColumn<ventrel::ShowCommand>("show");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("console");
    QTest::newRow("hidden") << ventrel::ShowCommand::Hide << SW_HIDE << "hidden";
    QTest::newRow("shown normally")
        << ventrel::ShowCommand::ShowNormal << SW_SHOWNORMAL << "visible";
  }

  void showCommandReachesCmd() {
    QFETCH(ventrel::ShowCommand, show);
    QFETCH(int, shown);
    QFETCH(QString, console);
    QFile::remove(RecordPath(QStringLiteral("micronucleus")));

    ventrel::LaunchRequest uploader = ventrel::FirmwareUploaderLaunch();
    uploader.show = show;
    QVERIFY(runner_.Launch(uploader));
    const LaunchRecord record = AwaitRecord(QStringLiteral("micronucleus"));
    QVERIFY2(!record.isEmpty(), "micronucleus.exe left no record within 30 s");

    QVERIFY2(SamePath(record["parent.image"], SystemCmd()), qPrintable(Describe(record)));
    QCOMPARE(record["parent.flags"].toUInt() & STARTF_USESHOWWINDOW, DWORD{STARTF_USESHOWWINDOW});
    QCOMPARE(record["parent.show"].toInt(), shown);
    QCOMPARE(record["console"], console);
  }

  void webAddressReachesTheBrowser() {
    const QString record = QCoreApplication::applicationDirPath() + "/browser.record";
    QFile::remove(record);
    auto* label = window_->findChild<QLabel*>(QStringLiteral("Label2"));
    QVERIFY(label);

    QTest::mouseClick(label, Qt::LeftButton);
    const std::optional<QByteArray> bytes = AwaitFile(record, kLaunchBound);
    QVERIFY2(bytes, "the browser got no address within 30 s");

    // cmd's start hands the address to the shell, which opens it as a web address.
    const QStringList addresses = QString::fromUtf8(*bytes).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(addresses.size(), 1);
    QUrl expected = QUrl::fromUserInput(QString::fromUtf8(ventrel::ui::kWebAddress));
    if (expected.path().isEmpty()) expected.setPath(QStringLiteral("/"));  // a site's root
    QCOMPARE(QUrl(addresses[0]), expected);
  }
};

int main(int argc, char** argv) { return RunOnWindowsPlatform<LaunchTest>(argc, argv); }

#include "launch_test.moc"
