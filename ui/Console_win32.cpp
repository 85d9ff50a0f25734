#include <windows.h>

#include "files/handle_io_win32.h"
#include "ui/Console.h"

namespace ventrel::ui {
namespace {

// A redirected stream is handed to a GUI program too; a console is not, and must be joined.
HANDLE StreamHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE &&
      GetFileType(handle) != FILE_TYPE_UNKNOWN)
    return handle;
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
    return nullptr;  // started from no console: nowhere to print
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

void PrintToConsole(const QString& text, ConsoleStream stream) {
  const HANDLE handle =
      StreamHandle(stream == ConsoleStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    // A console takes UTF-16 whatever its code page.
    const std::wstring wide = text.toStdWString();
    DWORD done = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr);
    return;
  }
  const QByteArray bytes = text.toUtf8();
  WriteAll(handle, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace ventrel::ui
