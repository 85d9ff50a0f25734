/*
 * Writes a text as UTF-8 to standard output or standard error and flushes it at once.
 */
#include <cstdio>

#include "ui/Console.h"

namespace ventrel::ui {

void PrintToConsole(const QString& text, ConsoleStream stream) {
  std::FILE* file = stream == ConsoleStream::kOutput ? stdout : stderr;
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file);
  std::fflush(file);
}

}  // namespace ventrel::ui
