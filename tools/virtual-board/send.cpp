// Stand-in for the board's send tool: send.exe "<frame>" stores settings, send.exe ! asks for a
// reply. Prints nothing when the board took the request, an error line otherwise.
#include <exception>
#include <optional>
#include <string>

#include "tools/virtual-board/board_state.h"
#include "tools/virtual-board/console.h"
#include "tools/virtual-board/frame_check.h"

namespace vb = ventrel::virtualboard;

namespace {

int Fail(const std::string& text) {
  vb::Print(text + "\r\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  vb::UseBinaryOutput();
  try {
    const auto path = vb::StatePath();
    vb::BoardState state = vb::LoadState(path);
    if (!state.plugged) return Fail("No device found");
    if (argc != 2) return Fail("ERRO: uso: send.exe \"<quadro>\" ou send.exe !");

    const std::string argument = argv[1];
    if (argument == "!") {
      state.armed = true;
    } else if (const std::optional<std::string> problem = vb::FrameProblem(argument)) {
      return Fail("ERRO: quadro invalido: " + *problem);
    } else {
      state.frame = argument;
    }
    vb::SaveState(state, path);
    return 0;
  } catch (const std::exception& error) {
    return Fail(std::string("ERRO: ") + error.what());
  }
}
