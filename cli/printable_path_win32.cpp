#include "cli/printable.h"

namespace ventrel::cli {

// "C:\Users\radio" stays so; each part between separators is escaped as any text.
std::string PrintablePath(std::string_view path) {
  std::string shown;
  std::size_t start = 0;
  while (true) {
    const std::size_t separator = path.find('\\', start);
    shown += Printable(path.substr(start, separator - start));
    if (separator == std::string_view::npos) return shown;
    shown += '\\';
    start = separator + 1;
  }
}

}  // namespace ventrel::cli
