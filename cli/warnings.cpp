#include "cli/warnings.h"

#include <span>

#include "cli/report.h"
#include "cli/window_values.h"

namespace ventrel::cli {

namespace {

constexpr const char* kWarning = "aviso: ";

std::string Label(std::string_view label) {
  return std::string(label.substr(0, label.find_last_of(':')));
}

void CheckNumber(std::vector<std::string>& lines, std::string_view label, int value,
                 NumberRange range, int held) {
  if (value == held) return;
  lines.push_back(kWarning + Label(label) + " " + std::to_string(value) +
                  " está fora da faixa de " + std::to_string(range.minimum) + " a " +
                  std::to_string(range.maximum) + "; a janela usa " + std::to_string(held) + ".");
}

void CheckEntry(std::vector<std::string>& lines, std::string_view label,
                std::span<const std::string_view> entries, int value, int held) {
  if (value == held) return;
  lines.push_back(kWarning + Label(label) + " " + std::to_string(value) +
                  " não está na lista (de 0 a " + std::to_string(entries.size() - 1) +
                  "); a janela fica com \"" + std::string(EntryText(entries, held)) + "\".");
}

// One byte of the callsign as the window's box shows it.
std::string CharText(char c) {
  return c == ' ' ? std::string(" ") : CallsignText(std::string_view(&c, 1));
}

bool HasMorseCode(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::vector<std::string> WindowChanges(const RepeaterSettings& taken) {
  const RepeaterSettings held = AsWindowHoldsThem(taken);
  std::vector<std::string> lines;
  if (held.indicativo != taken.indicativo) {
    lines.push_back(kWarning + Label(kCallsignLabel) + " \"" + CallsignText(taken.indicativo) +
                    "\" tem mais de " + std::to_string(kCallsignMaxLength) +
                    " caracteres; a janela usa \"" + CallsignText(held.indicativo) + "\".");
  }
  CheckNumber(lines, kIntervaloLabel, taken.intervaloMin, kIntervaloRange, held.intervaloMin);
  CheckEntry(lines, kToneLabel, kToneEntries, taken.tonalidadeCW, held.tonalidadeCW);
  CheckEntry(lines, kSpeedLabel, kSpeedEntries, taken.velocidadeCW, held.velocidadeCW);
  CheckEntry(lines, kBeepLabel, kBeepEntries, taken.beep, held.beep);
  CheckNumber(lines, kTotLabel, taken.totSeg, kTotRange, held.totSeg);
  CheckNumber(lines, kRabichoLabel, taken.rabichoMs, kRabichoRange, held.rabichoMs);
  return lines;
}

std::optional<std::string> MorsePauseNote(std::string_view callsign) {
  const std::size_t end = callsign.find_last_not_of(' ');
  const std::string_view used =
      end == std::string_view::npos ? std::string_view() : callsign.substr(0, end + 1);
  std::string listed;
  std::string seen;
  for (const char c : used) {
    if (HasMorseCode(c) || seen.find(c) != std::string::npos) continue;
    seen += c;
    listed += (listed.empty() ? "\"" : ", \"") + CharText(c) + "\"";
  }
  if (listed.empty()) return std::nullopt;
  return "nota: " + Label(kCallsignLabel) + " \"" + CallsignText(used) + "\": " + listed +
         (seen.size() > 1 ? " não têm código Morse; a placa envia uma pausa no lugar de cada um."
                          : " não tem código Morse; a placa envia uma pausa no lugar.");
}

}  // namespace ventrel::cli
