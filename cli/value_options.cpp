/*
 * Turns option texts as typed into RepeaterSettings, or throws a usage Failure that names the
 * option. SettingsFromOptions walks kBoardValues and hands each text given to SetFromOption, which
 * picks a parser by the value's kind and stores the result through the value's member pointer.
 * CheckValueOption sends one text down the same path into settings it throws away, so both accept
 * the same texts. Refuse does not return, so a parser that returns has accepted its text.
 */
#include "cli/value_options.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/list_spelling.h"
#include "cli/wording.h"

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

// Plain decimal digits with an optional minus; a number too large for int is out of range too.
std::optional<long long> ParseDecimal(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars passes over all the digits even when the number overflows, so a very long number
  // goes on to the next test, while "12x", "+5" and " 5" stop early and are no numbers.
  if (stop != end || text.empty()) return std::nullopt;
  // The far end of long long lies outside every int range, so ParseNumber says "fora da faixa" and
  // not "não é um número".
  if (error == std::errc::result_out_of_range) return text[0] == '-' ? LLONG_MIN : LLONG_MAX;
  if (error != std::errc()) return std::nullopt;
  return value;
}

int ParseNumber(std::string_view option, const std::string& text, NumberRange range) {
  const std::optional<long long> value = ParseDecimal(text);
  if (!value) Refuse(option, Quoted(text) + " não é um número; use " + RangeText(range) + ".");
  // Both ends of the range are allowed. The test is made in long long, before the cast: 4294967297
  // is refused here and cannot wrap to 1.
  if (*value < range.minimum || *value > range.maximum)
    Refuse(option, text + " está fora da faixa " + RangeText(range) + ".");
  return static_cast<int>(*value);
}

// An entry number, or the entry's text as people type it. A list's numbers (frequencies) never
// fall among its positions, so a plain number is one or the other.
int ParseEntry(std::string_view option, const std::string& text, const BoardValue& value) {
  const NumberRange range = value.Bounds();
  const std::optional<long long> number = ParseDecimal(text);
  if (number && *number >= range.minimum && *number <= range.maximum)
    return static_cast<int>(*number);
  // A number outside the positions is not refused yet, since it may be the text of an entry.
  if (const std::optional<int> entry = FindListEntry(text, value)) return *entry;
  std::vector<std::string> texts;
  for (std::string_view entry : value.entries) texts.push_back(Quoted(entry));
  Refuse(option, Quoted(text) + " não é um número " + RangeText(range) +
                     " nem um texto da lista: " + Joined(texts, ", ") + ".");
}

// As the window's callsign box takes it: printable ASCII, each character one byte.
std::string ParseText(std::string_view option, const std::string& text, std::size_t maxLength) {
  // Bytes of an accented letter in UTF-8 fail this test whether char is signed (below 0x20) or not
  // (above 0x7E). It runs before the length test, so size() there counts characters.
  for (const char c : text)
    if (c < 0x20 || c > 0x7E)
      Refuse(option, "use apenas caracteres ASCII imprimíveis (sem acentos), no máximo " +
                         std::to_string(maxLength) + ".");
  if (text.size() > maxLength)
    Refuse(option, Quoted(text) + " tem mais de " + std::to_string(maxLength) + " caracteres.");
  return text;
}

void SetFromOption(RepeaterSettings& settings, const BoardValue& value, const std::string& text) {
  switch (value.Kind()) {
    case ValueKind::kSwitch:
      settings.*value.flag = ParseSwitch(value.option, text);
      break;
    case ValueKind::kText:
      settings.*value.text = ParseText(value.option, text, value.maxLength);
      break;
    case ValueKind::kNumber:
      settings.*value.number = ParseNumber(value.option, text, value.range);
      break;
    case ValueKind::kList:
      settings.*value.number = ParseEntry(value.option, text, value);
      break;
  }
}

}  // namespace

bool ValueOptions::Any() const {
  // An option given with an empty text still counts as given.
  return std::any_of(given.begin(), given.end(), [](const auto& text) { return text.has_value(); });
}

RepeaterSettings SettingsFromOptions(const ValueOptions& options, RepeaterSettings base) {
  RepeaterSettings s = std::move(base);
  // The index ties the two arrays together: given[i] must hold the text for kBoardValues[i]. The
  // texts go into a copy, so a refusal midway leaves the caller with no half-set result.
  for (std::size_t i = 0; i < kBoardValues.size(); ++i)
    if (options.given[i]) SetFromOption(s, *kBoardValues[i], *options.given[i]);
  return s;
}

void CheckValueOption(const BoardValue& value, const std::string& text) {
  RepeaterSettings scratch;
  SetFromOption(scratch, value, text);
}

}  // namespace ventrel::cli
