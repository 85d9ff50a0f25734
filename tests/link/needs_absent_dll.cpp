// Imports from a DLL that is never beside it or on the search path: Windows ends the process
// with the status of a DLL not found before main runs, and nothing reaches its output.
extern "C" __declspec(dllimport) int vlk_absent_function();

int main() { return vlk_absent_function(); }
