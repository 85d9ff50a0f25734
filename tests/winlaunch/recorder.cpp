// Stand-in for the companion programs the window launches (monitor.exe, drivers\install.exe,
// micronucleus.exe): writes how it was started to <VENTREL_LAUNCH_RECORDS>\<own name>.record and
// ends. Lines are key=value in UTF-8; "parent." and "grandparent." lines describe the processes
// above it, read from their process parameters while they wait for this one.
#include <windows.h>
// After windows.h, which they need.
#include <tlhelp32.h>
#include <winternl.h>

#include <cstddef>
#include <string>
#include <vector>

// A MinGW program that expands wildcards in its arguments, as an uploader built that way would.
extern "C" {
int _dowildcard = -1;
}

namespace {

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

struct ProcessView {
  DWORD pid = 0;
  std::wstring image;
  std::wstring commandLine;
  std::wstring directory;
  ULONG flags = 0;
  ULONG show = 0;
  bool read = false;
};

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

DWORD ParentOf(DWORD pid) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == pid) parent = entry.th32ParentProcessID;
  }
  CloseHandle(snapshot);
  return parent;
}

std::wstring ReadRemoteString(HANDLE process, const UNICODE_STRING& text) {
  std::wstring out(text.Length / sizeof(wchar_t), L'\0');
  SIZE_T got = 0;
  if (out.empty() || !ReadProcessMemory(process, text.Buffer, out.data(), text.Length, &got)) {
    return {};
  }
  out.resize(got / sizeof(wchar_t));
  return out;
}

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
  ProcessParameters params{};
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
  out += p + "image=" + Utf8(view.image) + "\n";
  if (!view.read) return;
  out += p + "command_line=" + Utf8(view.commandLine) + "\n";
  out += p + "directory=" + Utf8(view.directory) + "\n";
  out += p + "flags=" + std::to_string(view.flags) + "\n";
  out += p + "show=" + std::to_string(view.show) + "\n";
}

std::wstring CurrentDirectory() {
  std::wstring dir(GetCurrentDirectoryW(0, nullptr), L'\0');
  dir.resize(GetCurrentDirectoryW(static_cast<DWORD>(dir.size()), dir.data()));
  return dir;
}

std::wstring OwnImage() {
  wchar_t path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  return std::wstring(path, length);
}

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
  if (folderLength == 0 || folderLength >= MAX_PATH * 4) return 2;

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);

  const std::wstring image = OwnImage();
  std::string record;
  record += "pid=" + std::to_string(GetCurrentProcessId()) + "\n";
  record += "image=" + Utf8(image) + "\n";
  record += "command_line=" + Utf8(GetCommandLineW()) + "\n";
  record += "directory=" + Utf8(CurrentDirectory()) + "\n";
  record += "flags=" + std::to_string(startup.dwFlags) + "\n";
  record += "show=" + std::to_string(startup.wShowWindow) + "\n";
  record += std::string("console=") + ConsoleState() + "\n";
  for (int i = 0; i < argc; ++i) record += "argv." + std::to_string(i) + "=" + argv[i] + "\n";
  const DWORD parent = ParentOf(GetCurrentProcessId());
  Describe(record, "parent.", Describe(parent));
  Describe(record, "grandparent.", Describe(ParentOf(parent)));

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
  CloseHandle(file);
  if (!ok || !MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return 4;
  return 0;
}
