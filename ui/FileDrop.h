#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace ventrel::ui {

// The local file a drag carries, when it carries exactly one and it is no folder; else empty.
QString DroppedFileName(const QMimeData* data);

// Takes a drag of one local file anywhere on a window, its edits included, and names the file
// once the drop is over, so whatever the file brings up (a box) does not hold the drag's source.
// Any other drag is refused by the window; an edit keeps its own handling of it.
class FileDrop : public QObject {
  Q_OBJECT

 public:
  // Watches `window` and the controls it has now.
  explicit FileDrop(QWidget* window);

 signals:
  void dropped(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace ventrel::ui
