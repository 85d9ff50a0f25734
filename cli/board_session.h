#pragma once

#include <filesystem>

#include "codec/settings.h"
#include "link/runner.h"

namespace ventrel::cli {

// The board through the tools of one folder, reached as the window reaches it from its working
// directory. Each operation throws Failure(kBoard) with the window's message, on one line, when
// the board or a tool does not do its part.
class BoardSession {
 public:
  BoardSession(ToolRunner& runner, std::filesystem::path tools);

  // Needs send.exe.
  void Write(const RepeaterSettings& settings);
  // The values as the board gives them. Needs send.exe, receive.exe and reaper.exe, checked
  // before the board is asked, so a missing one leaves it unarmed.
  RepeaterSettings Read();
  // Reads the board back and throws Failure(kBoard) naming each value that differs from what a
  // board that took `written` answers.
  void Verify(const RepeaterSettings& written);

 private:
  ToolRunner& runner_;
  std::filesystem::path tools_;
};

}  // namespace ventrel::cli
