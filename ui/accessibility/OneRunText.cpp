#include "ui/accessibility/OneRunText.h"

namespace ventrel::ui {

QString OneRunText::text(int startOffset, int endOffset) const {
  if (startOffset > endOffset) return {};
  return ToldText().mid(startOffset, endOffset - startOffset);
}

int OneRunText::characterCount() const { return static_cast<int>(ToldText().size()); }

QString OneRunText::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

}  // namespace ventrel::ui
