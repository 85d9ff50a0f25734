// Time from a program's start to its main window being mapped on the X display, for Ventrel and
// the minimal Qt program in turn:
//   start_probe <ventrel> <minimal> <working folder> <runs>
// Needs DISPLAY (Xvfb will do) and QT_QPA_PLATFORM=xcb.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t WindowPid(Display* display, Window window) {
  static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && count == 1)
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  if (data != nullptr) XFree(data);
  return pid;
}

// Milliseconds until the program maps a top-level window of its own; negative on failure.
double TimeToWindow(Display* display, const std::string& program) {
  std::string file = program;
  char* argv[] = {file.data(), nullptr};
  const auto start = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  double took = -1;
  const auto until = start + std::chrono::seconds(30);
  while (took < 0 && Clock::now() < until) {
    if (XPending(display) == 0) {
      pollfd p{ConnectionNumber(display), POLLIN, 0};
      poll(&p, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect &&
        WindowPid(display, event.xmap.window) == pid)
      took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  kill(pid, SIGKILL);
  int status;
  waitpid(pid, &status, 0);
  return took;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: start_probe <ventrel> <minimal> <working folder> <runs>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "start_probe: no X display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const std::string ventrel = argv[1], minimal = argv[2];
  if (chdir(argv[3]) != 0) return 1;
  const int runs = std::max(1, std::atoi(argv[4]));
  std::vector<double> a, b;
  TimeToWindow(display, ventrel);  // first starts fill the caches
  TimeToWindow(display, minimal);
  for (int i = 0; i < runs; ++i) {  // in turn, so load touches both alike
    a.push_back(TimeToWindow(display, ventrel));
    b.push_back(TimeToWindow(display, minimal));
  }
  if (*std::min_element(a.begin(), a.end()) < 0 || *std::min_element(b.begin(), b.end()) < 0) {
    std::fprintf(stderr, "start_probe: a window did not come within 30 s\n");
    return 1;
  }
  std::printf(
      "Start to main window shown (median of %d, ms): Ventrel %.1f, minimal Qt window %.1f\n", runs,
      Median(a), Median(b));
  std::printf("  start time, Ventrel / minimal Qt Widgets program:  %.3f  [<= 1.10]\n",
              Median(a) / Median(b));
  XCloseDisplay(display);
  return 0;
}
