#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/output.h"
#include "cli/terminal.h"
#include "cli/tool_folder.h"
#include "codec/frames.h"
#include "codec/settings.h"
#include "link/board_lock.h"
#include "link/runner.h"

namespace ventrel::cli {

// What write --verify and set print once the board gave back what they wrote.
inline constexpr const char* kVerifiedMessage = "Conferido: a placa devolveu os valores gravados.";

// The board through the tools of one folder, reached as the window reaches it from its working
// directory. Each operation tells its step before it asks the board, and throws Failure(kBoard)
// with the window's message, on one line, when the board or a tool does not do its part.
// From its first operation to its end it holds the board lock, so that a read, the write based
// on it and the check after are one operation to any other Ventrel program; meanwhile a signal
// to end the program first ends the tools.

class BoardSession {
 public:
  // Each step is told on `steps` as it begins, so a command cut short has shown how far it got.
  BoardSession(ToolRunner& runner, ToolPlace tools, Output& steps);

  // Sends a write frame (BuildWriteFrame). Needs send.exe.
  void Write(const std::string& frame);
  // The reply as the board gives it. Needs send.exe, receive.exe and reaper.exe, checked before
  // the board is asked, so a missing one leaves it unarmed.
  BoardReply Read();
  // Reads the board back and throws Failure(kNotVerified) naming each value that differs from
  // what a board that took `frame` answers, its Morse field byte for byte, or saying why the
  // board could not be read.
  void Verify(const std::string& frame);

 private:
  BoardReply ReadTelling(const char* step);
  // Takes the board lock before the first operation; says so when it has to wait.
  void Lock();

  ToolRunner& runner_;
  ToolPlace tools_;
  Output& steps_;
  InterruptingSignals signals_;
  std::optional<BoardLock> lock_;
};

}  // namespace ventrel::cli
