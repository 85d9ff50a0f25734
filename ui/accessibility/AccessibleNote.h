#pragma once

#include <QAccessibleWidget>

namespace ventrel::ui {

class NoteBoard;

// A window's spoken note as a notification, named and valued by the note.
class AccessibleNote : public QAccessibleWidget {
 public:
  explicit AccessibleNote(NoteBoard* board);

  QString text(QAccessible::Text t) const override;
};

}  // namespace ventrel::ui
