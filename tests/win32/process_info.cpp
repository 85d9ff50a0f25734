/*
 * Looks up facts about another process that Windows gives no single call for. The current folder
 * is reached by following pointers through the other process's memory, and the parent by searching
 * a snapshot of the running processes. The first lookup throws on failure, the second returns 0.
 */
#include "tests/win32/process_info.h"

// After windows.h, which it needs.
#include <tlhelp32.h>

#include <stdexcept>

namespace ventrel::probe {

std::wstring WorkingFolderOf(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic{};
  PEB peb{};
  ProcessParameters params{};
  // A status of 0 means success. The addresses found are valid only in the other process, so each
  // step copies memory instead of dereferencing.
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) !=
          0 ||
      !ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, nullptr) ||
      !ReadProcessMemory(process, peb.ProcessParameters, &params, sizeof params, nullptr))
    throw std::runtime_error("cannot read the program's process parameters");
  // Length counts bytes: 24 bytes make 12 characters.
  std::wstring folder(params.currentDirectory.Length / sizeof(wchar_t), L'\0');
  if (!ReadProcessMemory(process, params.currentDirectory.Buffer, folder.data(),
                         params.currentDirectory.Length, nullptr))
    throw std::runtime_error("cannot read the program's current folder");
  return folder;
}

DWORD ParentOf(DWORD pid) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  DWORD parent = 0;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID == pid) parent = entry.th32ParentProcessID;
  CloseHandle(snapshot);
  return parent;
}

}  // namespace ventrel::probe
