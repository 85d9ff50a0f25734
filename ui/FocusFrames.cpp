#include "ui/FocusFrames.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ventrel::ui {
namespace {

// WCAG's relative luminance.
double Luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

// The frame's colour: the selection's hue, so dark that it stands out 3:1 even from the darkest
// edge a style draws around a control (the classic Windows 3-D shadow, #696969), and far more
// from a face. On a dark palette, light instead.
QColor FrameColour(const QPalette& palette) {
  QColor colour = palette.color(QPalette::Active, QPalette::Highlight);
  if (Luminance(palette.color(QPalette::Window)) < 0.5) {
    while (Luminance(colour) < 0.75) colour = colour.lighter(115);
    return colour;
  }
  while (Luminance(colour) > 0.012) colour = colour.darker(115);
  return colour;
}

// What keeps the frame apart from the control's own edge outside it.
QColor HaloColour(const QPalette& palette) {
  return Luminance(palette.color(QPalette::Window)) < 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

// The frame `inset` pixels in from `rect`'s edge, with a line of halo just outside it where it
// lies inside the control's own edge.
void DrawFrame(QPainter* painter, const QRect& rect, const QPalette& palette, int inset) {
  const QRect frame = rect.adjusted(inset, inset, -inset, -inset);
  if (frame.width() < 6 || frame.height() < 6) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  if (inset > 0) {
    painter->setPen(QPen(HaloColour(palette), 1));
    painter->drawRect(frame.adjusted(-1, -1, 0, 0));
  }
  painter->setPen(Qt::NoPen);
  painter->setBrush(FrameColour(palette));
  const int w = frame.width();
  const int h = frame.height();
  painter->drawRect(QRect(frame.left(), frame.top(), w, 2));
  painter->drawRect(QRect(frame.left(), frame.bottom() - 1, w, 2));
  painter->drawRect(QRect(frame.left(), frame.top() + 2, 2, h - 4));
  painter->drawRect(QRect(frame.right() - 1, frame.top() + 2, 2, h - 4));
  painter->restore();
}

bool ShowsKeyboardFocus(const QStyleOption* option) {
  return option && (option->state & QStyle::State_HasFocus) &&
         (option->state & QStyle::State_KeyboardFocusChange);
}

class FocusFrameStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

 private:
  // Controls with an edge of their own get the frame just inside it (Fusion's is 1 pixel, the
  // classic Windows 3-D edge 2), so that the edge still shows and the text keeps its room.
  int InsideEdge(const QStyleOption* option, const QWidget* widget) const {
    return std::clamp(baseStyle()->pixelMetric(PM_DefaultFrameWidth, option, widget), 1, 2);
  }

 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!ShowsKeyboardFocus(option)) return;
    switch (element) {
      case CE_PushButton:
      case CE_ComboBoxLabel:  // the last part of a list drawn
        DrawFrame(painter, option->rect, option->palette, InsideEdge(option, widget));
        break;
      case CE_CheckBox:
      case CE_RadioButton:
        DrawFrame(painter, option->rect, option->palette, 0);
        break;
      case CE_ShapedFrame:
        // Text the keyboard reads, such as the support text.
        if (qobject_cast<const QLabel*>(widget))
          DrawFrame(painter, option->rect, option->palette, 0);
        break;
      default:
        break;
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // A control made of parts that take no focus themselves, as an up-down of its two arrows:
    // each part draws its piece of the frame round the whole, along its border, since the small
    // arrows need all the room inside it.
    if (control != CC_ToolButton || !widget || widget->focusPolicy() != Qt::NoFocus) return;
    const QWidget* whole = widget->parentWidget();
    if (!whole || widget->isWindow() || !whole->hasFocus() ||
        !whole->window()->testAttribute(Qt::WA_KeyboardFocusChange))
      return;
    DrawFrame(painter, QRect(-widget->pos(), whole->size()), option->palette, 0);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && ShowsKeyboardFocus(option))
      DrawFrame(painter, option->rect, option->palette, InsideEdge(option, widget));
  }
};

}  // namespace

void InstallFocusFrames() {
  const QStyle* current = QApplication::style();
  if (dynamic_cast<const FocusFrameStyle*>(current)) return;
  QApplication::setStyle(new FocusFrameStyle(current->name()));
}

}  // namespace ventrel::ui
