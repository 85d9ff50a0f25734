#pragma once

#include <windows.h>

#include <QApplication>
#include <QFont>
#include <QtTest>
#include <cstdio>

#include "ui/AppTitle.h"

// Runs a Qt Test class on Qt's windows platform, with the application set up as the program sets
// it up. Under Wine that platform draws on an X display, so one must be there.
template <class Test>
int RunOnWindowsPlatform(int argc, char** argv) {
  const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (wine && qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr,
                 "FAIL: this suite shows real windows through Wine and needs an X display: start "
                 "one (for example Xvfb :51) and export DISPLAY before running it\n");
    return 1;
  }
  QApplication app(argc, argv);
  if (QGuiApplication::platformName() != QLatin1String("windows")) {
    std::fprintf(stderr,
                 "FAIL: this suite needs Qt's windows platform, not %s (under Wine set "
                 "WINEQT_QPA_PLATFORM=windows)\n",
                 qPrintable(QGuiApplication::platformName()));
    return 1;
  }
  QApplication::setApplicationName(QString::fromUtf8(ventrel::ui::kAppTitle));
  QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
  Test test;
  return QTest::qExec(&test, argc, argv);
}
