#include "ui/KeyRepeat.h"

namespace ventrel::ui {

// Windows sends a held key as repeated presses already.
void SendHeldKeysAsRepeatedPresses() {}

}  // namespace ventrel::ui
