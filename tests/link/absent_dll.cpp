// A DLL that is built into a folder of its own, where no program that imports it looks.
extern "C" __declspec(dllexport) int vlk_absent_function() { return 7; }
