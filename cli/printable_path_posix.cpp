/*
 * Here a backslash can belong to a name, so Printable doubles it.
 */
#include "cli/printable.h"

namespace ventrel::cli {

std::string PrintablePath(std::string_view path) { return Printable(path); }

}  // namespace ventrel::cli
