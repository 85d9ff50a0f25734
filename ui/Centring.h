#pragma once

#include <QPoint>

class QWidget;

namespace ventrel::ui {

// Moves a window so that its frame, title bar included, is centred on `centre`. The system knows
// the frame once the window is being shown, so windows call this from their show event, before
// anything is on the screen.
void CentreFrame(QWidget* window, QPoint centre);

}  // namespace ventrel::ui
