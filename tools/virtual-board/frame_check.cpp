#include "tools/virtual-board/frame_check.h"

#include <cstddef>

#include "codec/frames.h"
#include "codec/morse.h"
#include "codec/settings.h"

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

  const std::string_view morse = frame.substr(kMorseStart, kMorseFieldBytes);
  if (morse.find_first_not_of(".- ") != std::string_view::npos) {
    return std::string("campo Morse com caractere invalido");
  }
  // Only what MorseEncode could have produced decodes back to the same field.
  if (PadRight(MorseEncode(MorseDecode(Trim(morse))), ' ', kMorseFieldBytes) != morse) {
    return std::string("campo Morse ilegivel");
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
