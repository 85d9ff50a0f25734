#pragma once

#include "ui/accessibility/OneRunText.h"

namespace ventrel::ui {

// A text that assistive technology reads but cannot change: it moves neither the caret nor the
// selection, and nothing scrolls.
class ReadOnlyText : public OneRunText {
 public:
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}
};

}  // namespace ventrel::ui
