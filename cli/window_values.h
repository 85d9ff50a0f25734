#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "codec/settings.h"

namespace ventrel::cli {

// The window's controls own the ranges, list texts and labels of the nine values; these are the
// same, for a program without the window.

struct NumberRange {
  int minimum;
  int maximum;
};

inline constexpr NumberRange kIntervaloRange{1, 60};
inline constexpr NumberRange kTotRange{0, 254};
inline constexpr NumberRange kRabichoRange{100, 1500};
inline constexpr std::size_t kCallsignMaxLength = 6;

inline constexpr std::array<std::string_view, 9> kToneEntries = {
    "400 Hz", "500 Hz", "600 Hz", "700 Hz", "800 Hz", "900 Hz", "1.000 Hz", "1.100 Hz", "1.200 Hz"};
inline constexpr std::array<std::string_view, 5> kSpeedEntries = {"Super Rápida", "Rápida", "Média",
                                                                  "Lenta", "Super Lenta"};
inline constexpr std::array<std::string_view, 10> kBeepEntries = {
    "Sem bip", "Bip 1", "Bip 2", "Bip 3", "Bip 4", "Bip 5", "Bip 6", "Bip 7", "Bip 8", "Bip 9"};

// Captions of the controls, in carrying order, and the units beside the up-downs.
inline constexpr std::string_view kBeaconCaption = "Ativado";
inline constexpr std::string_view kCallsignLabel = "Indicativo:";
inline constexpr std::string_view kIntervaloLabel = "Intervalo:";
inline constexpr std::string_view kToneLabel = "Tonalidade CW:";
inline constexpr std::string_view kSpeedLabel = "Velocidade de Cadência do CW:";
inline constexpr std::string_view kBeepLabel = "Bip:";
inline constexpr std::string_view kTotLabel = "Tempo Max de Transmissão:";
inline constexpr std::string_view kRotatingCaption = "Ativar Bip Rotativo - Trocar Automaticamente";
inline constexpr std::string_view kRabichoLabel = "Rabicho:";
inline constexpr std::string_view kMinutesUnit = "minutos";
inline constexpr std::string_view kSecondsUnit = "segundos";
inline constexpr std::string_view kMillisecondsUnit = "milissegundos";
inline constexpr std::string_view kNoTimeLimit = "0 = sem limite de tempo";

// The entry's text, or empty when the index is outside the list.
std::string_view EntryText(std::span<const std::string_view> entries, int index);

// The settings that the window writes or saves after taking these from a file or the board: the
// callsign cut to six characters, numbers clamped to their ranges, and an index outside its list
// leaving that list at its default entry.
RepeaterSettings AsWindowHoldsThem(const RepeaterSettings& taken);

}  // namespace ventrel::cli
