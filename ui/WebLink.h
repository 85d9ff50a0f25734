#pragma once

#include <QLabel>

namespace ventrel::ui {

// The maker's web address under the buttons: a label that opens the page when clicked. Assistive
// technology gets it as a link whose press action does what the click does
// (ui/accessibility/AccessibleWebLink.h).
class WebLink : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  // A left click released over the address, or the link's press action.
  void activated();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ventrel::ui
