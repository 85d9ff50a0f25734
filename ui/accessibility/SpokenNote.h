#pragma once

#include <QString>
#include <QWidget>

namespace ventrel::ui {

// A window's spoken notes: a widget that draws nothing, given to assistive technology as a
// notification, which a screen reader says as it is shown (Qt 6.4 has no announcement, and the
// description and name changes it tells a screen reader carry no text).
class NoteBoard : public QWidget {
  Q_OBJECT

 public:
  explicit NoteBoard(QWidget* window);

  QString note() const { return note_; }
  // Shows `note` afresh, so it is said even when it is the last one again.
  void Tell(const QString& note);

 private:
  QString note_;
};

// Beeps and has a screen reader say `note` once, for a key of `control` that did nothing (a
// value at its limit, a character the field refuses).
void TellRefusal(QWidget* control, const QString& note);

}  // namespace ventrel::ui
