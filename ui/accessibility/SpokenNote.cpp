/*
 * Beeps for a refused key and puts the note on the window's one board, made on first use and owned
 * by that window.
 */
#include "ui/accessibility/SpokenNote.h"

#include <QApplication>

namespace ventrel::ui {

NoteBoard::NoteBoard(QWidget* window) : QWidget(window) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(0, 0);
  hide();
}

void NoteBoard::Tell(const QString& note) {
  // Showing a visible widget does nothing, so it is hidden first.
  hide();
  note_ = note;
  show();
}

void TellRefusal(QWidget* control, const QString& note) {
  QApplication::beep();
  if (!control) return;
  QWidget* window = control->window();
  auto* board = window->findChild<NoteBoard*>(QString(), Qt::FindDirectChildrenOnly);
  if (!board) board = new NoteBoard(window);
  board->Tell(note);
}

}  // namespace ventrel::ui
