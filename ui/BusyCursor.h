#pragma once

#include <QApplication>
#include <QCursor>

namespace ventrel::ui {

// The wait cursor while a tool runs; the window does not answer meanwhile.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace ventrel::ui
