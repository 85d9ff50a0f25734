#include <QGuiApplication>

#include "ui/KeyRepeat.h"

// After Qt's headers: Xlib's macros (KeyPress, Bool, ...) would clash with Qt's names.
#include <X11/XKBlib.h>

namespace ventrel::ui {

void SendHeldKeysAsRepeatedPresses() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return;
  // A server without XKB keeps sending the pairs; Qt's mark of a repeat is then all there is.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
}

}  // namespace ventrel::ui
