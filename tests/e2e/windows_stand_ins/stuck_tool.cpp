// A tool stuck as a USB driver can make send.exe stuck, with a process of its own started beside
// it. Both give up after two minutes, so that a failed test leaves nothing for long.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--child") != 0) {
    char self[MAX_PATH];
    char line[MAX_PATH + 16];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::snprintf(line, sizeof line, "\"%s\" --child", self);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &child)) {
      CloseHandle(child.hThread);
      CloseHandle(child.hProcess);
    }
  }
  Sleep(120000);
  return 0;
}
