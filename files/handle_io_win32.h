#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace ventrel {

// Writes all of `text` where the handle stands. Returns ERROR_SUCCESS, or the code of the failing
// write.
DWORD WriteAll(HANDLE handle, std::string_view text);

// Appends what the handle gives to `bytes`, up to its end or a broken pipe. Returns ERROR_SUCCESS,
// the code of the failing read, or ERROR_FILE_TOO_LARGE as soon as `bytes` would pass `limit`.
DWORD ReadUpTo(HANDLE handle, std::size_t limit, std::string& bytes);

}  // namespace ventrel
