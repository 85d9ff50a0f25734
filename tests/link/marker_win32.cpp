// Leaves "<own name>.ran" in the working folder and ends, so a test can tell that a program of its
// name ran there.
#include <windows.h>

#include <string>

int main() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring image(path, length);
  std::wstring name = image.substr(image.find_last_of(L"\\/") + 1);
  name = name.substr(0, name.rfind(L'.'));
  const HANDLE mark = CreateFileW((name + L".ran").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (mark == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(mark);
  return 0;
}
