#pragma once

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QtTest>
#include <vector>

// One stop of the tab order as the keyboard reached it: the control, where it stands in the
// window's picture (in the picture's pixels), and the window's picture with it focused.
struct FocusShot {
  QPointer<QWidget> control;
  QRect rect;
  QImage image;
};

// The window's picture as it is on the screen, in physical pixels.
inline QImage Picture(QWidget* window) {
  QApplication::processEvents();
  return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// `control`'s rectangle in `window`'s picture.
inline QRect PlaceIn(QWidget* window, QWidget* control, const QImage& picture) {
  const qreal ratio = picture.devicePixelRatio();
  const QRect logical(control->mapTo(window, QPoint(0, 0)), control->size());
  return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
               qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

// Tabs once round `window`'s stops, from the one the first Tab reaches, and takes its picture
// at each; a round longer than `bound` stops there.
inline std::vector<FocusShot> WalkFocus(QWidget* window, int bound = 40) {
  std::vector<FocusShot> shots;
  QWidget* first = nullptr;
  for (int i = 0; i < bound; ++i) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == first) break;
    if (!first) first = focused;
    const QImage picture = Picture(window);
    shots.push_back({focused, PlaceIn(window, focused, picture), picture});
  }
  return shots;
}

// Each stop's focused picture with a margin around it, one under the other, for the eye.
inline QImage FocusSheet(const std::vector<FocusShot>& shots, int margin = 6) {
  int width = 0;
  int height = margin;
  for (const FocusShot& shot : shots) {
    width = std::max(width, shot.rect.width() + 4 * margin);
    height += shot.rect.height() + 3 * margin;
  }
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int y = margin;
  for (const FocusShot& shot : shots) {
    const QRect around = shot.rect.adjusted(-margin, -margin, margin, margin);
    painter.drawImage(QPoint(margin, y), shot.image.copy(around));
    y += around.height() + margin;
  }
  return sheet;
}
