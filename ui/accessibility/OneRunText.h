#pragma once

#include <QAccessibleTextInterface>

namespace ventrel::ui {

// A control's text as assistive technology reads it, with its attributes as one run over the whole
// text: Qt 6.4 gives an empty run at each offset, and a screen reader that joins the runs to find
// what to say then leaves out the last character ("PY2XY" for "PY2XYZ"). Words and sentences are
// found here too: Qt 6.4's own search for them never returns at the end of the text.
class OneRunText : public QAccessibleTextInterface {
 public:
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;

 protected:
  // The whole text as told.
  virtual QString ToldText() const = 0;

 private:
  // The word or sentence `shift` pieces away from the one at `offset` (the last one at the end).
  QString Piece(int offset, QAccessible::TextBoundaryType boundaryType, int shift, int* startOffset,
                int* endOffset) const;
};

}  // namespace ventrel::ui
