/*
 * Answers questions about a control's text from the one string that ToldText() returns. Word and
 * sentence queries go through Piece, which cuts that string at its boundaries and picks a piece by
 * offset and shift; other boundary types go to Qt's own search. Nothing is kept between calls, so
 * each answer fits the text as it is told at that moment.
 */
#include "ui/accessibility/OneRunText.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace ventrel::ui {
namespace {

bool IsWordOrSentence(QAccessible::TextBoundaryType type) {
  return type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary;
}

// Where the pieces of `text` begin and end, from 0 to its length; every step moves forward, so
// the walk ends at the text's end.
QList<int> Boundaries(QAccessible::TextBoundaryType type, const QString& text) {
  QTextBoundaryFinder finder(
      type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence,
      text);
  QList<int> boundaries{0};
  // The finder gives -1 when no boundary is left, which fails the test and ends the loop.
  for (qsizetype at = finder.toNextBoundary(); at > boundaries.back();
       at = finder.toNextBoundary()) {
    // Plain break opportunities, where no item starts or ends, are skipped. The gap between words
    // is a piece of its own: "ab cd" gives 0, 2, 3, 5.
    if (at < text.size() && !(finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem |
                                                          QTextBoundaryFinder::EndOfItem))) {
      continue;
    }
    boundaries << static_cast<int>(at);
  }
  if (boundaries.back() != text.size()) boundaries << static_cast<int>(text.size());
  return boundaries;
}

}  // namespace

QString OneRunText::text(int startOffset, int endOffset) const {
  // A reversed range could give mid() the length -1, which means everything to the right.
  if (startOffset > endOffset) return {};
  return ToldText().mid(startOffset, endOffset - startOffset);
}

int OneRunText::characterCount() const { return static_cast<int>(ToldText().size()); }

QString OneRunText::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

QString OneRunText::Piece(int offset, QAccessible::TextBoundaryType boundaryType, int shift,
                          int* startOffset, int* endOffset) const {
  const QString told = ToldText();
  *startOffset = *endOffset = -1;
  // An offset equal to the length is accepted, as a caret can stand after the last character.
  if (told.isEmpty() || offset < 0 || offset > told.size()) return {};
  const QList<int> boundaries = Boundaries(boundaryType, told);
  // The piece holding the offset; at the end, the last one.
  qsizetype piece = 0;
  while (piece + 2 < boundaries.size() && boundaries[piece + 1] <= offset) ++piece;
  // With boundaries 0, 2, 3, 5, offset 3 is in piece 2, and shift -1 leads to piece 1, the space
  // from 2 to 3. Offset 5 also counts as piece 2.
  piece += shift;
  // No piece on that side: both offsets stay -1.
  if (piece < 0 || piece + 1 >= boundaries.size()) return {};
  *startOffset = boundaries[piece];
  *endOffset = boundaries[piece + 1];
  return told.mid(*startOffset, *endOffset - *startOffset);
}

QString OneRunText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
  if (!IsWordOrSentence(boundaryType)) {
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
  }
  return Piece(offset, boundaryType, -1, startOffset, endOffset);
}

QString OneRunText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                 int* startOffset, int* endOffset) const {
  if (!IsWordOrSentence(boundaryType)) {
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
  }
  return Piece(offset, boundaryType, 0, startOffset, endOffset);
}

QString OneRunText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
  if (!IsWordOrSentence(boundaryType)) {
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
  }
  // Past the end there is nothing after.
  if (offset >= characterCount()) {
    *startOffset = *endOffset = -1;
    return {};
  }
  return Piece(offset, boundaryType, +1, startOffset, endOffset);
}

}  // namespace ventrel::ui
