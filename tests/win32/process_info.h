// What the Windows probes read about another process: its process parameters, its current folder
// and its parent.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <winternl.h>

#include <string>

namespace ventrel::probe {

// The documented head of the process parameters, up to the show fields (x64 layout).
struct ProcessParameters {
  ULONG allocationSize;
  ULONG size;
  ULONG flags;
  ULONG debugFlags;
  HANDLE consoleHandle;
  ULONG consoleFlags;
  HANDLE stdInput;
  HANDLE stdOutput;
  HANDLE stdError;
  UNICODE_STRING currentDirectory;
  HANDLE currentDirectoryHandle;
  UNICODE_STRING dllPath;
  UNICODE_STRING imagePathName;
  UNICODE_STRING commandLine;
  PWSTR environment;
  ULONG x, y, xSize, ySize, xCountChars, yCountChars, fillAttribute;
  ULONG windowFlags;
  ULONG showWindowFlags;
};

// The process's current folder, read from its process parameters; throws when it cannot be read.
std::wstring WorkingFolderOf(HANDLE process);

// The id of the process that started the process with the given id, or 0 when it is unknown.
DWORD ParentOf(DWORD pid);

}  // namespace ventrel::probe
