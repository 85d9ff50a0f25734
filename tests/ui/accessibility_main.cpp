// Runs every accessibility suite in one program, as QTEST_MAIN would run one.
#include <QApplication>
#include <QtTest>

#include "accessibility_fixture.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTEST_DISABLE_KEYPAD_NAVIGATION
  int failed = 0;
  for (const auto run : {accessibility_test::RunNameTests, accessibility_test::RunValueTests,
                         accessibility_test::RunListTests, accessibility_test::RunTextTests,
                         accessibility_test::RunMenuTests, accessibility_test::RunActionTests}) {
    failed += run(argc, argv);
  }
  return failed;
}
