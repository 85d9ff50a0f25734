#pragma once

#include <QAccessibleWidget>
#include <QLabel>

namespace ventrel::ui {

// The maker's web address under the buttons: a label that opens the page when clicked. Assistive
// technology gets it as a link whose press action does what the click does.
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

class AccessibleWebLink : public QAccessibleWidget {
 public:
  explicit AccessibleWebLink(WebLink* link);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
};

}  // namespace ventrel::ui
