// Stands in for python27.dll, the runtime library of the real send.exe and receive.exe, which
// Ventrel looks for beside them on Windows. The virtual board's tools need nothing from it.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
