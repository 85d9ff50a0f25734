#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/tool_folder.h"
#include "cli/value_options.h"

namespace ventrel::cli {

// An option's or operand's text, and whether it was given.
struct TextOption {
  std::string text;
  CLI::Option* option = nullptr;

  std::optional<std::string> Given() const {
    return option != nullptr && option->count() > 0 ? std::optional<std::string>(text)
                                                    : std::nullopt;
  }
};

// The nine value options of write, set and make.
struct ValueOptionTexts {
  TextOption beacon, callsign, interval, tone, speed, beep, tot, rotating, tail;

  void AddTo(CLI::App& command) {
    beacon.option = command.add_option("--beacon", beacon.text);
    callsign.option = command.add_option("--callsign", callsign.text);
    interval.option = command.add_option("--interval", interval.text);
    tone.option = command.add_option("--tone", tone.text);
    speed.option = command.add_option("--speed", speed.text);
    beep.option = command.add_option("--beep", beep.text);
    tot.option = command.add_option("--tot", tot.text);
    rotating.option = command.add_option("--rotating", rotating.text);
    tail.option = command.add_option("--tail", tail.text);
  }

  ValueOptions Given() const {
    return {beacon.Given(), callsign.Given(), interval.Given(), tone.Given(), speed.Given(),
            beep.Given(),   tot.Given(),      rotating.Given(), tail.Given()};
  }
};

// --tools PASTA of the commands that reach the board; the working directory by default.
struct ToolsOption {
  std::string text;

  void AddTo(CLI::App& command) { command.add_option("--tools", text); }
  std::filesystem::path Folder() const {
    return text.empty() ? std::filesystem::path(".") : PathFromUtf8(text);
  }
};

}  // namespace ventrel::cli
