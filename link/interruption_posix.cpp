#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "codec/error.h"
#include "link/interruption.h"

namespace ventrel {

// A pipe that turns readable with the request and is never read, so it stays requested.
Interruption::Interruption() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
    throw Error(std::string("Erro: não foi possível preparar a interrupção: ") +
                std::strerror(errno));
  waitable_ = fds[0];
  signaller_ = fds[1];
}

Interruption::~Interruption() {
  ::close(static_cast<int>(waitable_));
  ::close(static_cast<int>(signaller_));
}

void Interruption::Request() const noexcept {
  const int saved = errno;
  const char byte = 1;
  // A full pipe is requested already.
  [[maybe_unused]] const ssize_t written = ::write(static_cast<int>(signaller_), &byte, 1);
  errno = saved;
}

bool Interruption::Requested() const noexcept { return WaitRequested({}); }

bool Interruption::WaitRequested(std::chrono::milliseconds wait) const noexcept {
  pollfd p{static_cast<int>(waitable_), POLLIN, 0};
  const auto ms = std::clamp<long long>(wait.count(), 0, 60LL * 60 * 1000);
  int ready;
  while ((ready = ::poll(&p, 1, static_cast<int>(ms))) < 0 && errno == EINTR) {
  }
  return ready > 0;
}

}  // namespace ventrel
