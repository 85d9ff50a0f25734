#pragma once

#include <QLineEdit>
#include <QWidget>

#include "ui/HeldKeys.h"

class QToolButton;

namespace ventrel::ui {

// The read-only edit an up-down is bound to. A class of its own so assistive technology is given
// the pair as one spin button from the moment the edit exists (see
// ui/accessibility/AccessibleSpinEdit.h).
class UpDownEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

  // The unit the label beside it shows, and its singular; said after the number, never shown
  // in the edit.
  void setUnit(const QString& unit, const QString& oneUnit) {
    unit_ = unit;
    oneUnit_ = oneUnit;
  }
  // What 0 means, said instead of the number ("sem limite").
  void setZeroMeaning(const QString& meaning) { zeroMeaning_ = meaning; }

  // The shown value as said: the number with its unit, in the singular at 1 ("1 minuto").
  QString spokenText() const;

 private:
  QString unit_;
  QString oneUnit_;
  QString zeroMeaning_;
};

// Two arrow buttons bound to a read-only edit that shows the position. A position handed in from
// a file or the board is kept as it is; it is clamped only when next read, like the board expects.
class UpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(int position READ storedPosition WRITE setPosition)

 public:
  explicit UpDown(QWidget* parent = nullptr);

  // Binds the edit; it shows the position from now on, and its Up/Down keys and wheel step.
  void setAssociate(QLineEdit* edit);
  QLineEdit* associate() const { return edit_; }

  int minimum() const { return min_; }
  int maximum() const { return max_; }
  void setMinimum(int value) { min_ = value; }
  void setMaximum(int value) { max_ = value; }

  // Stores the position unclamped and shows it.
  void setPosition(int value);
  // What was last stored, without looking at the edit.
  int storedPosition() const { return position_; }
  // Reads the edit (blanks and group separators dropped), clamps, stores and rewrites the edit.
  int position();

  // One step up (+1) or down (-1), stopping at the limits.
  void step(int delta);

  // Steps a key moves by: Page Up and Page Down ten at a time.
  static constexpr int kPageSteps = 10;

  // A number as the window shows and reads it: Brazilian Portuguese grouping whatever the
  // system's language ("1.500"; "1,500" reads as one and a half there).
  static QString NumberText(qlonglong value);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Writes the stored position into the edit, in the locale's digits.
  void showPosition();
  // The arrows themselves draw no focus: their face takes the selection colour while it has it.
  void showFocus(bool focused);
  // Stores, shows, and tells assistive technology when the value changed.
  void store(int value);
  bool handleWheel(QWheelEvent* event);
  // Up/Down a step, Page Up/Page Down ten, Home/End to the limits; a key that finds the value at
  // its limit is told, once a press. A typed character is refused and told so. False for any
  // other key.
  bool handleKey(const QKeyEvent* event, QWidget* focused);
  // Tells the note for a key that did nothing, once per press however long it is held.
  void refuse(QWidget* focused, const QString& note);

  QToolButton* up_;
  QToolButton* down_;
  QLineEdit* edit_ = nullptr;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int wheelRemainder_ = 0;
  HeldKeys held_;
  bool toldThisPress_ = false;
};

}  // namespace ventrel::ui
