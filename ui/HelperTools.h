#pragma once

#include <QString>

namespace ventrel::ui {

// Whether a troubleshooting tool's launch plainly has nothing to start: `file` (as the launch
// names it, relative to the working directory) is in none of the places the launch looks, the
// working directory and, for a bare name, the program's folder and the folders of PATH. Only
// then does the window say so itself; the launch stays unexamined.
bool HelperToolMissing(const QString& file, const QString& programFolder);

}  // namespace ventrel::ui
