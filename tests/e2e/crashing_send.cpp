// A send.exe that starts and then dies by a signal before it prints anything, as a tool that
// crashes does.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

int main() {
  // No core file: the signal is what the tests look at.
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
  signal(SIGSEGV, SIG_DFL);
  raise(SIGSEGV);
  return 99;
}
