/*
 * Converts text between UTF-8 and UTF-16 and fetches message-table texts as UTF-8. Both
 * conversions call the system twice, first without a buffer to learn the size, then to fill a
 * string of that size. The two table lookups share one helper, and SystemMessage builds on the
 * system one, falling back to the bare number.
 */
#include "files/windows_text_win32.h"

#include <windows.h>

namespace ventrel {

namespace {

std::optional<std::string> TableEntry(DWORD source, const void* module, DWORD code) {
  wchar_t* buffer = nullptr;
  // The system allocates the text and stores its address in `buffer`, hence the cast; LocalFree
  // must release it. Inserts stay as written because no arguments are passed to fill them.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | source,
                     module, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) return std::nullopt;
  std::string text = Narrow(std::wstring_view(buffer, length));
  LocalFree(buffer);
  return text;
}

}  // namespace

std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  // With an explicit length no terminator is counted, so `size` is exactly the string's length.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
  return wide;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), size, nullptr, nullptr);
  return narrow;
}

std::optional<std::string> SystemTableEntry(unsigned long code) {
  return TableEntry(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code);
}

std::optional<std::string> ModuleTableEntry(const void* module, unsigned long code) {
  return TableEntry(FORMAT_MESSAGE_FROM_HMODULE, module, code);
}

std::string SystemMessage(unsigned long code) {
  std::optional<std::string> text = SystemTableEntry(code);
  if (!text) return "System error " + std::to_string(code);
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
  return *text;
}

}  // namespace ventrel
