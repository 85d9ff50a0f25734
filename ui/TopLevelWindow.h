#pragma once

#include <QWidget>

namespace ventrel::ui {

// A top-level window built on a plain widget, as the main window is. A class of its own so that
// assistive technology is given a window, not a client area, from the moment it exists (see
// ui/accessibility/ControlFactory.cpp).
class TopLevelWindow : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
};

}  // namespace ventrel::ui
