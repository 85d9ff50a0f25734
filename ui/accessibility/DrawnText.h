#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLineEdit;

namespace ventrel::ui {

// Where the character at `offset` of `shown`, the text `edit` draws, is on the screen; empty past
// its end. Flat review finds a control's text on its row of the window by these.
QRect DrawnCharacter(const QLineEdit* edit, const QString& shown, int offset);

// The offset of the character drawn at the screen point `point` of `edit`, or -1 outside it.
int DrawnOffsetAt(QLineEdit* edit, const QPoint& point);

}  // namespace ventrel::ui
