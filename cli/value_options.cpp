#include "cli/value_options.h"

#include <charconv>
#include <climits>
#include <span>
#include <string_view>
#include <utility>

#include "cli/exit_codes.h"
#include "cli/window_values.h"

namespace ventrel::cli {

namespace {

[[noreturn]] void Refuse(std::string_view option, const std::string& why) {
  throw Failure(ExitCode::kUsage, std::string(option) + ": " + why);
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  return quoted + '"';
}

bool ParseSwitch(std::string_view option, const std::string& text) {
  if (text == "on") return true;
  if (text == "off") return false;
  Refuse(option, Quoted(text) + " não é on nem off.");
}

std::string RangeText(NumberRange range) {
  return "de " + std::to_string(range.minimum) + " a " + std::to_string(range.maximum);
}

// Plain decimal digits with an optional minus; a number too large for int is out of range too.
std::optional<long long> ParseDecimal(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (stop != end || text.empty()) return std::nullopt;
  if (error == std::errc::result_out_of_range) return text[0] == '-' ? LLONG_MIN : LLONG_MAX;
  if (error != std::errc()) return std::nullopt;
  return value;
}

int ParseNumber(std::string_view option, const std::string& text, NumberRange range) {
  const std::optional<long long> value = ParseDecimal(text);
  if (!value) Refuse(option, Quoted(text) + " não é um número; use " + RangeText(range) + ".");
  if (*value < range.minimum || *value > range.maximum)
    Refuse(option, text + " está fora da faixa " + RangeText(range) + ".");
  return static_cast<int>(*value);
}

// An entry number or the entry's own text.
int ParseEntry(std::string_view option, const std::string& text,
               std::span<const std::string_view> entries) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  const NumberRange range{0, static_cast<int>(entries.size()) - 1};
  const std::optional<long long> value = ParseDecimal(text);
  if (value && *value >= range.minimum && *value <= range.maximum) return static_cast<int>(*value);
  std::string texts;
  for (std::string_view entry : entries) texts += (texts.empty() ? "" : ", ") + Quoted(entry);
  Refuse(option, Quoted(text) + " não é um número " + RangeText(range) +
                     " nem um texto da lista: " + texts + ".");
}

// As the window's callsign box takes it: printable ASCII, each character one byte.
std::string ParseCallsign(std::string_view option, const std::string& text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7E)
      Refuse(option, "use apenas caracteres ASCII imprimíveis (sem acentos), no máximo " +
                         std::to_string(kCallsignMaxLength) + ".");
  if (text.size() > kCallsignMaxLength)
    Refuse(option,
           Quoted(text) + " tem mais de " + std::to_string(kCallsignMaxLength) + " caracteres.");
  return text;
}

}  // namespace

bool ValueOptions::Any() const {
  return beacon || callsign || interval || tone || speed || beep || tot || rotating || tail;
}

RepeaterSettings SettingsFromOptions(const ValueOptions& options, RepeaterSettings base) {
  RepeaterSettings s = std::move(base);
  if (options.beacon) s.beaconAtivo = ParseSwitch("--beacon", *options.beacon);
  if (options.callsign) s.indicativo = ParseCallsign("--callsign", *options.callsign);
  if (options.interval)
    s.intervaloMin = ParseNumber("--interval", *options.interval, kIntervaloRange);
  if (options.tone) s.tonalidadeCW = ParseEntry("--tone", *options.tone, kToneEntries);
  if (options.speed) s.velocidadeCW = ParseEntry("--speed", *options.speed, kSpeedEntries);
  if (options.beep) s.beep = ParseEntry("--beep", *options.beep, kBeepEntries);
  if (options.tot) s.totSeg = ParseNumber("--tot", *options.tot, kTotRange);
  if (options.rotating) s.beepRotativo = ParseSwitch("--rotating", *options.rotating);
  if (options.tail) s.rabichoMs = ParseNumber("--tail", *options.tail, kRabichoRange);
  return s;
}

}  // namespace ventrel::cli
