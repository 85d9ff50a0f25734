/*
 * Writes and reads whole texts through Win32 handles, looping over partial transfers and returning
 * failures as error codes.
 */
#include "files/handle_io_win32.h"

#include <algorithm>

#include "files/bounded_read.h"

namespace ventrel {

DWORD WriteAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    // WriteFile counts in a DWORD, so a longer text goes out in pieces of at most 1 GiB.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), chunk, &written, nullptr)) return GetLastError();
    // Without this, a write that succeeds but takes nothing would repeat forever.
    if (written == 0) return ERROR_WRITE_FAULT;
    text.remove_prefix(written);
  }
  return ERROR_SUCCESS;
}

DWORD ReadUpTo(HANDLE handle, std::size_t limit, std::string& bytes) {
  DWORD error = ERROR_SUCCESS;
  const bool within = detail::ReadWithin(bytes, limit, [&](char* buffer, std::size_t size) {
    DWORD got = 0;
    if (ReadFile(handle, buffer, static_cast<DWORD>(size), &got, nullptr)) return std::size_t{got};
    // The writing end of a pipe closed: all it wrote has been read.
    if (GetLastError() != ERROR_BROKEN_PIPE) error = GetLastError();
    return std::size_t{0};
  });
  // A failed read also looks like the end to ReadWithin, so its error is checked first.
  if (error != ERROR_SUCCESS) return error;
  return within ? ERROR_SUCCESS : ERROR_FILE_TOO_LARGE;
}

}  // namespace ventrel
