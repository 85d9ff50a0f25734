#pragma once

#include <QKeyEvent>
#include <QList>

namespace ventrel::ui {

// The keys held down on a control, so that a key held at a limit is told once: the first press
// of a key counts, the presses that repeat it until its release do not. Qt's own mark of a
// repeat is not enough on X, where it misses some repeats on a busy machine.
class HeldKeys {
 public:
  // Whether `press` is a key's first press rather than a repeat of a held key.
  bool IsFirstPress(const QKeyEvent* press) {
    if (press->isAutoRepeat()) return false;
    if (held_.contains(press->key())) return false;
    held_.append(press->key());
    return true;
  }

  // A key's release; the releases X sends between repeats say so, and keep the key held.
  void Release(const QKeyEvent* release) {
    if (!release->isAutoRepeat()) held_.removeAll(release->key());
  }

  // Forgets every key: without the focus, the control hears no release.
  void Clear() { held_.clear(); }

 private:
  QList<int> held_;
};

}  // namespace ventrel::ui
