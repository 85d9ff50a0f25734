#pragma once

namespace ventrel::ui {

// Asks the window system to send a held key as repeated presses with one release at its end, as
// Windows does. X otherwise sends a release before every repeat, and Qt 6.4 fails to mark some of
// those pairs as repeats (it looks only at events already read), so a held key looked pressed
// again and again. Needs the application object; does nothing where there is no X.
void SendHeldKeysAsRepeatedPresses();

}  // namespace ventrel::ui
