#pragma once

#include <QString>

class QWidget;

namespace ventrel::ui {

// Beeps and has a screen reader say `note` once for the focused `control` whose key did nothing
// (a value at its limit, a character the field refuses). Qt 6.4 has no announcement, so the note
// is told as the control's new description, which a screen reader speaks for the focused control.
// The control's own description comes back once the focus has left it, told after the next
// control's focus so that it is not spoken then.
void TellRefusal(QWidget* control, const QString& note);

// What `control` is described as: the note told for it while it lasts, else `own`.
QString DescriptionOf(const QWidget* control, const QString& own);

}  // namespace ventrel::ui
