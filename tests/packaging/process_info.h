// What the package probes read about another process: its current folder and its parent.
#pragma once

#include <windows.h>

#include <string>

namespace ventrel::probe {

std::string Utf8(const std::wstring& text);

// The process's current folder, read from its process parameters; throws when it cannot be read.
std::wstring WorkingFolderOf(HANDLE process);

// The id of the process that started the process with the given id, or 0 when it is unknown.
DWORD ParentOf(DWORD pid);

}  // namespace ventrel::probe
