// Stand-in for the board's receive tool: prints the board's reply to an armed read request, then
// waits to be ended, as the real tool does. It ends itself after a while so nothing is left behind.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

#include "tools/virtual-board/board_state.h"
#include "tools/virtual-board/console.h"

namespace vb = ventrel::virtualboard;

namespace {

constexpr std::chrono::seconds kLifetime{30};

void MarkStarted() {
  const char* path = std::getenv(vb::kReceiveStartedVariable);
  if (path != nullptr && *path != '\0') std::ofstream(path, std::ios::app) << "started\n";
}

void Answer() {
  const auto path = vb::StatePath();
  vb::BoardState state = vb::LoadState(path);
  // Old firmware has no reply to give; an unplugged board gives nothing at all.
  if (!state.plugged || !state.newFirmware || !state.armed) return;
  // Disarmed before the reply leaves: a kill in between loses this reply, but never leaves the
  // board armed or a temporary file behind.
  state.armed = false;
  vb::SaveState(state, path);
  vb::Print(state.reply.value_or(state.frame) + "\r\n");
}

}  // namespace

int main() {
  vb::UseBinaryOutput();
  MarkStarted();
  try {
    Answer();
  } catch (const std::exception&) {
    // A board whose state cannot be read stays silent, like one that is not there.
  }
  std::this_thread::sleep_for(kLifetime);
  return 0;
}
