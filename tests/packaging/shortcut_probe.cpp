// Reads a shell shortcut (.lnk) as the Windows shell does and prints what it starts:
// "target: <path>", "arguments: <text>" and "workdir: <folder>". Exits 1 with a message when the
// shortcut cannot be read.
#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

// With -1 as the length, the size counts the terminating zero: "abc" gives 4, and the last resize
// leaves 3 characters.
std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // A failed conversion gives size 0; the one character kept here stops the resize below from
  // going under zero, so the result is an empty string.
  std::string out(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

int Fail(const char* what, HRESULT result) {
  std::fprintf(stderr, "shortcut_probe: %s (HRESULT 0x%08lX)\n", what,
               static_cast<unsigned long>(result));
  return 1;
}

// Needs COM initialised on the calling thread, which wmain does first.
int Report(const wchar_t* file) {
  IShellLinkW* link = nullptr;
  HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&link));
  if (FAILED(result)) return Fail("cannot create a shell link object", result);
  IPersistFile* persist = nullptr;
  // Both interfaces belong to one object, so what Load reads is what link's getters return;
  // releasing persist leaves link's own reference in place.
  result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
  if (SUCCEEDED(result)) {
    result = persist->Load(file, STGM_READ);
    persist->Release();
  }
  // Catches a failed QueryInterface as well as a failed Load.
  if (FAILED(result)) {
    link->Release();
    return Fail("cannot load the shortcut", result);
  }
  wchar_t target[MAX_PATH] = {};
  wchar_t arguments[1024] = {};
  wchar_t folder[MAX_PATH] = {};
  // The raw path keeps environment variables such as %LOCALAPPDATA% unexpanded.
  link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
  link->GetArguments(arguments, 1024);
  link->GetWorkingDirectory(folder, MAX_PATH);
  link->Release();
  std::printf("target: %s\narguments: %s\nworkdir: %s\n", Utf8(target).c_str(),
              Utf8(arguments).c_str(), Utf8(folder).c_str());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shortcut_probe <file.lnk>\n");
    return 1;
  }
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(result)) return Fail("cannot initialise COM", result);
  const int code = Report(argv[1]);
  // Report has released its interfaces on every path by now, as they must go before COM does.
  CoUninitialize();
  return code;
}
