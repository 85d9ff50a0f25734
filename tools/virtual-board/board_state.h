#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ventrel::virtualboard {

inline constexpr const char* kStatePathVariable = "VENTREL_BOARD_STATE";
inline constexpr const char* kDefaultStateFile = "virtual-board.txt";
// When set, receive.exe creates the file it names as soon as it runs, for tests that must know.
inline constexpr const char* kReceiveStartedVariable = "VENTREL_RECEIVE_STARTED";

// What the simulated board remembers between two tool runs.
struct BoardState {
  bool plugged = true;
  bool newFirmware = true;           // old firmware cannot answer a read
  bool armed = false;                // a read request arrived and the reply is not sent yet
  std::string frame;                 // the settings frame last taken
  std::optional<std::string> reply;  // for tests: sent instead of the frame

  bool operator==(const BoardState&) const = default;
};

// Plugged, new firmware, holding the frame of the default settings.
BoardState FactoryState();

// $VENTREL_BOARD_STATE, else virtual-board.txt in the working directory.
std::filesystem::path StatePath();

// Lines "key=value"; "#" starts a comment line. Missing keys keep their factory value.
BoardState ParseState(std::string_view text);
std::string FormatState(const BoardState& state);

// A missing file is a factory-fresh board. Throws Error when the file cannot be read.
BoardState LoadState(const std::filesystem::path& path);
// Writes a temporary file beside it and renames it over, so a reader never sees half a state.
// Throws Error when that fails.
void SaveState(const BoardState& state, const std::filesystem::path& path);

}  // namespace ventrel::virtualboard
