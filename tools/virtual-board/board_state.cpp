/*
 * Keeps the simulated board's memory in a small text file, which carries it from one tool run to
 * the next. Loading reads the whole file and parses it over the factory state, so a partial file
 * still gives a complete board. Saving formats the state, writes it to a temporary file and
 * renames that over the old one. Failures to read or write surface as Error.
 */
#include "tools/virtual-board/board_state.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>

#include "codec/error.h"
#include "codec/fields.h"
#include "codec/frames.h"
#include "codec/settings.h"

namespace ventrel::virtualboard {

namespace {

// 40 attempts with 25 ms after each give a blocked rename about one second.
constexpr int kRenameAttempts = 40;
constexpr std::chrono::milliseconds kRenamePause{25};

// A yes/no value, without a comment after it, in lower case.
std::string Lowered(std::string_view text) {
  // Without a '#', find returns npos and substr keeps the whole text. " Yes # on" becomes "yes".
  std::string lowered(Trim(text.substr(0, text.find('#'))));
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool IsYes(std::string_view value) {
  const std::string v = Lowered(value);
  return v == "yes" || v == "sim" || v == "true" || v == "1";
}

bool IsNo(std::string_view value) {
  const std::string v = Lowered(value);
  return v == "no" || v == "nao" || v == "false" || v == "0";
}

}  // namespace

BoardState FactoryState() {
  BoardState state;
  state.frame = BuildWriteFrame(RepeaterSettings{});
  return state;
}

std::filesystem::path StatePath() {
  const char* fromEnvironment = std::getenv(kStatePathVariable);
  // A variable that is set but empty counts as unset.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
    return std::filesystem::path(fromEnvironment);
  }
  return std::filesystem::path(kDefaultStateFile);
}

// When a key is repeated the last line wins, and unknown keys are ignored.
BoardState ParseState(std::string_view text) {
  BoardState state = FactoryState();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line end leaves nothing over, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::size_t equals = line.find('=');
    // The empty test must come first, because front() on an empty view is undefined.
    if (Trim(line).empty() || Trim(line).front() == '#' || equals == std::string_view::npos) {
      continue;
    }
    const std::string key = Lowered(line.substr(0, equals));
    // Frames keep their spaces: only the line end is dropped.
    const std::string_view value = line.substr(equals + 1);
    if (key == "plugged") {
      // An unrecognised word leaves the board plugged, whereas armed below needs a clear yes.
      state.plugged = !IsNo(value);
    } else if (key == "firmware") {
      state.newFirmware = Lowered(value) != "old";
    } else if (key == "armed") {
      state.armed = IsYes(value);
    } else if (key == "frame") {
      // Not passed through Lowered, which would cut at a '#', trim the padding and change the
      // case.
      state.frame = std::string(value);
    } else if (key == "reply") {
      state.reply = std::string(value);
    }
  }
  return state;
}

std::string FormatState(const BoardState& state) {
  std::string text =
      "# Virtual board. plugged=yes|no, firmware=new|old (old cannot answer a read),\n"
      "# armed=yes after send.exe \"!\" until receive.exe answers, frame=the settings it holds.\n";
  text += std::string("plugged=") + (state.plugged ? "yes" : "no") + "\n";
  text += std::string("firmware=") + (state.newFirmware ? "new" : "old") + "\n";
  text += std::string("armed=") + (state.armed ? "yes" : "no") + "\n";
  text += "frame=" + state.frame + "\n";
  // Written only when set: a bare "reply=" would be read back as an empty reply, not as none.
  if (state.reply) text += "reply=" + *state.reply + "\n";
  return text;
}

BoardState LoadState(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return FactoryState();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("cannot read the board state " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw Error("cannot read the board state " + path.string());
  return ParseState(text.str());
}

void SaveState(const BoardState& state, const std::filesystem::path& path) {
  std::random_device random;
  std::filesystem::path temporary = path;
  // The random suffix keeps two tools saving at once from sharing a temporary file.
  temporary += ".tmp" + std::to_string(random());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const std::string text = FormatState(state);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // Checked after the flush, so a failure to write out buffered data is caught too. The stream
    // is closed before the removal because Windows will not delete a file held open this way.
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw Error("cannot write the board state " + temporary.string());
    }
  }
  // A reader holding the file open on Windows refuses the rename for a moment: try again.
  std::error_code error;
  // Every error is retried, so a lasting one is reported only after the full second.
  for (int attempt = 0; attempt < kRenameAttempts; ++attempt) {
    std::filesystem::rename(temporary, path, error);
    if (!error) return;
    std::this_thread::sleep_for(kRenamePause);
  }
  // A separate code, so the removal does not overwrite the rename error reported below.
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  throw Error("cannot replace the board state " + path.string() + ": " + error.message());
}

}  // namespace ventrel::virtualboard
