#pragma once

#include <filesystem>
#include <string>

#include "cli/steps.h"
#include "codec/frames.h"
#include "codec/settings.h"
#include "link/runner.h"

namespace ventrel::cli {

// The board through the tools of one folder, reached as the window reaches it from its working
// directory. Each operation tells its step before it asks the board, and throws Failure(kBoard)
// with the window's message, on one line, when the board or a tool does not do its part.
class BoardSession {
 public:
  BoardSession(ToolRunner& runner, std::filesystem::path tools, Steps& steps);

  // Sends a write frame (BuildWriteFrame). Needs send.exe.
  void Write(const std::string& frame);
  // The reply as the board gives it. Needs send.exe, receive.exe and reaper.exe, checked before
  // the board is asked, so a missing one leaves it unarmed.
  BoardReply Read();
  // Reads the board back and throws Failure(kBoard) naming each value that differs from what a
  // board that took `frame` answers, its Morse field byte for byte.
  void Verify(const std::string& frame);

 private:
  BoardReply ReadTelling(const char* step);

  ToolRunner& runner_;
  std::filesystem::path tools_;
  Steps& steps_;
};

}  // namespace ventrel::cli
