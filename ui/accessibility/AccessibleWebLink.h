#pragma once

#include <QAccessibleWidget>

namespace ventrel::ui {

class WebLink;

// The web address as a link, named by its text, whose press action does what the click does.
class AccessibleWebLink : public QAccessibleWidget {
 public:
  explicit AccessibleWebLink(WebLink* link);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
};

}  // namespace ventrel::ui
