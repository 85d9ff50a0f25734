// Stand-in for the companion programs the window launches (monitor.exe, drivers\install.exe,
// micronucleus.exe): writes how it was started to <VENTREL_LAUNCH_RECORDS>\<own name>.record and
// ends. Lines are key=value in UTF-8; "parent." and "grandparent." lines describe the processes
// above it, read from their process parameters while they wait for this one.
#include <windows.h>

#include <string>

#include "files/windows_text_win32.h"
#include "tests/win32/process_info.h"

// A MinGW program that expands wildcards in its arguments, as an uploader built that way would.
extern "C" {
// The MinGW startup code looks this up by its C name and expands wildcards before main runs, so
// one argument such as *.hex may become several argv entries while command_line keeps the pattern.
int _dowildcard = -1;
}

namespace {

// What could be learned of one process. The fields after image mean something only when read is
// true.
struct ProcessView {
  DWORD pid = 0;
  std::wstring image;
  std::wstring commandLine;
  std::wstring directory;
  ULONG flags = 0;
  ULONG show = 0;
  bool read = false;
};

// The Buffer in text is an address in the other process, so it is only handed to ReadProcessMemory
// and never dereferenced here. Length counts bytes: 14 bytes make 7 characters. An empty or
// unreadable string gives an empty result.
std::wstring ReadRemoteString(HANDLE process, const UNICODE_STRING& text) {
  std::wstring out(text.Length / sizeof(wchar_t), L'\0');
  SIZE_T got = 0;
  if (out.empty() || !ReadProcessMemory(process, text.Buffer, out.data(), text.Length, &got)) {
    return {};
  }
  out.resize(got / sizeof(wchar_t));
  return out;
}

// A process that cannot be opened yields a view with just its pid. The image is asked for
// separately, so it can be known even when the parameters cannot be read.
ProcessView Describe(DWORD pid) {
  ProcessView view;
  view.pid = pid;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return view;
  wchar_t image[MAX_PATH * 4];
  DWORD imageLength = MAX_PATH * 4;
  if (QueryFullProcessImageNameW(process, 0, image, &imageLength)) view.image = image;
  PROCESS_BASIC_INFORMATION basic{};
  PEB peb{};
  ventrel::probe::ProcessParameters params{};
  // Each step supplies the address the next one needs: basic information, then the PEB, then the
  // parameters. The && order keeps a failed step from passing on a zeroed address; 0 is the
  // success status.
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) ==
          0 &&
      ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof(peb), nullptr) &&
      ReadProcessMemory(process, peb.ProcessParameters, &params, sizeof(params), nullptr)) {
    view.commandLine = ReadRemoteString(process, params.commandLine);
    view.directory = ReadRemoteString(process, params.currentDirectory);
    view.flags = params.windowFlags;
    view.show = params.showWindowFlags;
    view.read = true;
  }
  CloseHandle(process);
  return view;
}

void Describe(std::string& out, const char* prefix, const ProcessView& view) {
  const std::string p(prefix);
  out += p + "pid=" + std::to_string(view.pid) + "\n";
  out += p + "image=" + ventrel::Narrow(view.image) + "\n";
  // Leaving these keys out lets a reader tell a process that could not be read from one whose
  // values are empty.
  if (!view.read) return;
  out += p + "command_line=" + ventrel::Narrow(view.commandLine) + "\n";
  out += p + "directory=" + ventrel::Narrow(view.directory) + "\n";
  out += p + "flags=" + std::to_string(view.flags) + "\n";
  out += p + "show=" + std::to_string(view.show) + "\n";
}

std::wstring CurrentDirectory() {
  // With no buffer the call returns the size including the terminating null, with one the length
  // without it. For C:\tmp that is 7, then 6, so the resize drops the null.
  std::wstring dir(GetCurrentDirectoryW(0, nullptr), L'\0');
  dir.resize(GetCurrentDirectoryW(static_cast<DWORD>(dir.size()), dir.data()));
  return dir;
}

std::wstring OwnImage() {
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  return std::wstring(path, length);
}

// C:\x\monitor.exe gives monitor. Without a separator npos + 1 wraps to 0 and the whole name is
// kept; without a dot nothing is cut.
std::wstring BaseName(const std::wstring& path) {
  std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  return name.substr(0, name.rfind(L'.'));
}

const char* ConsoleState() {
  HWND console = GetConsoleWindow();
  if (!console) return "none";
  return IsWindowVisible(console) ? "visible" : "hidden";
}

}  // namespace

int main(int argc, char** argv) {
  wchar_t folder[MAX_PATH * 4];
  const DWORD folderLength =
      GetEnvironmentVariableW(L"VENTREL_LAUNCH_RECORDS", folder, MAX_PATH * 4);
  // Zero means no usable folder name; a value of at least the buffer size is the space needed, and
  // the folder was not stored. The exit codes 2, 3 and 4 tell the failing stages apart.
  if (folderLength == 0 || folderLength >= MAX_PATH * 4) return 2;

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);

  const std::wstring image = OwnImage();
  std::string record;
  record += "pid=" + std::to_string(GetCurrentProcessId()) + "\n";
  record += "image=" + ventrel::Narrow(image) + "\n";
  record += "command_line=" + ventrel::Narrow(GetCommandLineW()) + "\n";
  record += "directory=" + ventrel::Narrow(CurrentDirectory()) + "\n";
  record += "flags=" + std::to_string(startup.dwFlags) + "\n";
  record += "show=" + std::to_string(startup.wShowWindow) + "\n";
  record += std::string("console=") + ConsoleState() + "\n";
  for (int i = 0; i < argc; ++i) record += "argv." + std::to_string(i) + "=" + argv[i] + "\n";
  const DWORD parent = ventrel::probe::ParentOf(GetCurrentProcessId());
  Describe(record, "parent.", Describe(parent));
  Describe(record, "grandparent.", Describe(ventrel::probe::ParentOf(parent)));

  // Written aside and renamed, so a reader never sees half a record.
  const std::wstring target =
      std::wstring(folder, folderLength) + L"\\" + BaseName(image) + L".record";
  const std::wstring partial = target + L".partial";
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  // The file was opened without sharing, so the handle must be closed before the rename, which
  // would otherwise be refused.
  CloseHandle(file);
  if (!ok || !MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return 4;
  return 0;
}
