/*
 * Filters the drag events of a window and its controls, accepts those that carry one local file,
 * and emits its name later from the event loop.
 */
#include "ui/FileDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace ventrel::ui {

QString DroppedFileName(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return {};
  const QString name = urls.constFirst().toLocalFile();
  if (name.isEmpty() || QFileInfo(name).isDir()) return {};
  return name;
}

FileDrop::FileDrop(QWidget* window) : QObject(window), window_(window) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  for (QWidget* control : window->findChildren<QWidget*>()) control->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  // Enter and move events derive from QDropEvent, so one cast serves all three types.
  auto* drop = static_cast<QDropEvent*>(event);
  const QString name = DroppedFileName(drop->mimeData());
  if (name.isEmpty()) {
    if (watched != window_) return false;
    drop->ignore();
    return true;
  }
  // The file is read, never moved away.
  if (drop->possibleActions() & Qt::CopyAction) drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) {
    // The lambda holds its own copy of the name, as the event is over when it runs. With this
    // object as context, the call is dropped if the object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, name] { emit dropped(name); }, Qt::QueuedConnection);
  }
  return true;
}

}  // namespace ventrel::ui
