// Time from a program's start to its main window being visible, for Ventrel and the minimal Qt
// program in turn:
//   start_probe <ventrel> <minimal> <working folder> <runs>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Goes through EnumWindows as its LPARAM: pid is what to look for, and found stays false until a
// window matches.
struct Search {
  DWORD pid;
  bool found;
};

BOOL CALLBACK LookAt(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // A visible window with an owner, such as a dialog of another window, does not count.
  if (pid == search->pid && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
    search->found = true;
    // FALSE ends the enumeration early and makes EnumWindows itself return zero, so the caller
    // reads found instead of that result.
    return FALSE;
  }
  return TRUE;
}

// Milliseconds until the program shows a top-level window of its own; negative on failure.
double TimeToWindow(const std::wstring& program, const std::wstring& folder) {
  // Quoted so that a path with spaces stays one argument, and kept in a mutable string because
  // CreateProcessW may write to its command line.
  std::wstring line = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const auto start = Clock::now();
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &info))
    return -1;
  Search search{info.dwProcessId, false};
  double took = -1;
  const auto until = start + std::chrono::seconds(60);
  while (Clock::now() < until) {
    EnumWindows(LookAt, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    // Yields the processor between polls; the sleep's real length limits how finely the time is
    // measured.
    Sleep(1);
  }
  // Reached with or without a window, so one run's program is told to end before the next starts;
  // the wait for that is at most 10 s.
  TerminateProcess(info.hProcess, 0);
  WaitForSingleObject(info.hProcess, 10000);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return took;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // Needs at least one value; of an even count it takes the upper middle, so of four the third
  // smallest.
  return v[v.size() / 2];
}

std::wstring Wide(const char* text) {
  // The length -1 makes the size include the closing null: "abc" gives 4, cut to 3 below. A failed
  // conversion gives 0 and ends as an empty string.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
  wide.resize(wide.size() - 1);
  return wide;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: start_probe <ventrel> <minimal> <working folder> <runs>\n");
    return 2;
  }
  const std::wstring ventrel = Wide(argv[1]), minimal = Wide(argv[2]), folder = Wide(argv[3]);
  // Text that is not a number gives 0 and so one run, which keeps both lists non-empty.
  const int runs = std::max(1, std::atoi(argv[4]));
  std::vector<double> a, b;
  TimeToWindow(ventrel, folder);  // first starts fill the caches
  TimeToWindow(minimal, folder);
  for (int i = 0; i < runs; ++i) {  // in turn, so load touches both alike
    a.push_back(TimeToWindow(ventrel, folder));
    b.push_back(TimeToWindow(minimal, folder));
  }
  // A failed run is stored as -1, so the minimum reveals even a single one, which a median could
  // hide.
  if (*std::min_element(a.begin(), a.end()) < 0 || *std::min_element(b.begin(), b.end()) < 0) {
    std::fprintf(stderr, "start_probe: a window did not come within 60 s\n");
    return 1;
  }
  std::printf(
      "Start to main window shown (median of %d, ms): Ventrel %.1f, minimal Qt window %.1f\n", runs,
      Median(a), Median(b));
  std::printf("  start time, Ventrel / minimal Qt Widgets program:  %.3f  [<= 1.10]\n",
              Median(a) / Median(b));
  return 0;
}
