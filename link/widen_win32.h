#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ventrel {

// Texts are UTF-8 bytes everywhere; Windows' wide calls take UTF-16.
inline std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

}  // namespace ventrel
