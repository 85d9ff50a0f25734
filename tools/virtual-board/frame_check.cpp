#include "tools/virtual-board/frame_check.h"

#include <cstddef>

#include "codec/frames.h"
#include "codec/morse.h"

namespace ventrel::virtualboard {

namespace {

// A numeric field: 0-based start, width, the range the firmware accepts and its name.
struct NumberField {
  std::size_t start;
  std::size_t width;
  int low;
  int high;
  const char* name;
};

constexpr NumberField kNumberFields[] = {
    {38, 2, 1, 60, "intervalo"}, {40, 1, 0, 8, "tonalidade"}, {41, 1, 0, 4, "velocidade"},
    {42, 1, 0, 9, "beep"},       {43, 3, 0, 254, "TOT"},      {47, 4, 100, 1500, "rabicho"},
};
constexpr std::size_t kFlagPositions[] = {1, 46};
constexpr std::size_t kMorseStart = 2;
// The window holds callsigns of up to six bytes.
constexpr std::size_t kMaxCallsignBytes = 6;

bool IsMorseCode(std::string_view token) { return MorseDecode(token).size() == 1; }

// Empty when MorseEncode, padded to the field, makes this field from some callsign the window
// can hold. Each byte gives its code and a space, or the space alone, so spaces may lead, double
// or trail; only the bytes up to the last code count, the rest cannot be told from padding.
std::optional<std::string> MorseFieldProblem(std::string_view field) {
  if (field.find_first_not_of(".- ") != std::string_view::npos) {
    return std::string("campo Morse com caractere invalido");
  }
  std::size_t callsignBytes = 0;
  std::size_t spacesSinceCode = 0;
  std::size_t at = 0;
  while (at < field.size()) {
    if (field[at] == ' ') {
      ++spacesSinceCode;
      ++at;
      continue;
    }
    const std::size_t end = field.find(' ', at);
    if (end == std::string_view::npos || !IsMorseCode(field.substr(at, end - at))) {
      return std::string("campo Morse ilegivel");
    }
    callsignBytes += spacesSinceCode + 1;
    spacesSinceCode = 0;
    at = end + 1;
  }
  if (callsignBytes > kMaxCallsignBytes) {
    return std::string("indicativo com mais de ") + std::to_string(kMaxCallsignBytes) +
           " caracteres";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FrameProblem(std::string_view frame) {
  if (frame.size() != kWriteFrameBytes) {
    return "tamanho " + std::to_string(frame.size()) + ", esperado " +
           std::to_string(kWriteFrameBytes);
  }
  if (frame[0] != '}') return std::string("marcador ausente");
  for (const std::size_t at : kFlagPositions) {
    if (frame[at] != '0' && frame[at] != '1') {
      return "indicador invalido na posicao " + std::to_string(at + 1);
    }
  }

  if (auto problem = MorseFieldProblem(frame.substr(kMorseStart, kMorseFieldBytes))) {
    return problem;
  }

  for (const NumberField& field : kNumberFields) {
    const std::string_view digits = frame.substr(field.start, field.width);
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') {
        return std::string("campo ") + field.name + " nao numerico";
      }
      value = value * 10 + (c - '0');
    }
    if (value < field.low || value > field.high) {
      return std::string("campo ") + field.name + " fora da faixa";
    }
  }
  return std::nullopt;
}

}  // namespace ventrel::virtualboard
