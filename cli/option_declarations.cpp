/*
 * Builds the option declarations that the command line, the help and the manual page read. The
 * value options are made from kBoardValues, with the defaults of a fresh RepeaterSettings, and
 * ValueOptionDeclaration picks the placeholder, help text and kind for each; the other options are
 * spelled out at the end. The constants are filled at program start, so static initialisers in
 * other files must not count on them being ready.
 */
#include "cli/option_declarations.h"

#include <cstddef>

#include "cli/list_spelling.h"
#include "cli/wording.h"
#include "codec/settings.h"

namespace ventrel::cli {

namespace {

// Ends the help text, period included, so it must be the last piece added.
std::string Default(const std::string& value) { return " (padrão: " + value + ")."; }
std::string Switch(bool value) { return value ? "on" : "off"; }

// The value's note after `text`, when it has one.
std::string WithNote(std::string text, std::string_view separator, const BoardValue& value) {
  // The separator goes in only with a note, so a value without one leaves no stray "; " behind.
  if (!value.note.empty()) {
    text += separator;
    text += value.note;
  }
  return text;
}

std::string SwitchHelp(const BoardValue& value, bool byDefault) {
  return WithNote(std::string(value.caption), " ", value) + ": on ou off, sempre escrito" +
         Default(Switch(byDefault));
}

// The default is the fixed word "vazio", not read from RepeaterSettings as for the other kinds; a
// text value with another default would need it passed in.
std::string TextHelp(const BoardValue& value) {
  return WithNote(std::string(value.Label()) + ", até " + std::to_string(value.maxLength) +
                      " caracteres ASCII imprimíveis",
                  "; ", value) +
         Default("vazio");
}

std::string NumberHelp(const BoardValue& value, int byDefault) {
  return WithNote(std::string(value.Label()) + " em " + std::string(value.unit) + ", " +
                      RangeText(value.range),
                  "; ", value) +
         Default(std::to_string(byDefault));
}

// The caption, the entry numbers, each entry's text kept whole, and the default.
std::string ListHelp(const BoardValue& value, int byDefault) {
  std::string text =
      std::string(value.Label()) + ", " + RangeText(value.Bounds()) + " ou o texto da lista:";
  for (std::size_t i = 0; i < value.entries.size(); ++i) {
    // Appended apart: a literal before a temporary string trips GCC 12's -Wrestrict at -O3.
    text += ' ';
    // The comma is added after Unsplit and the space before it, so a line can break only between
    // entries, not inside 0 "Bip 1".
    text += Unsplit(std::to_string(i) + " \"" + std::string(value.entries[i]) + "\"");
    if (i + 1 < value.entries.size()) text += ',';
  }
  text += "; sem distinguir maiúsculas nem acentos";
  // A list of numbers takes them typed alone too; its positions are told apart by being few.
  const std::string_view first = value.entries.front();
  // The first entry decides for the whole list, so a list should be all numbers or all names, and
  // must not be empty.
  if (const std::optional<long long> number = EntryNumber(first)) {
    const std::string shown = std::to_string(*number);
    // With "1.000 Hz" first, `shown` is "1000" and the text after the space is "Hz", so the help
    // offers 1000, 1000hz and "1.000 Hz". With no space, find gives npos, npos + 1 wraps to 0 and
    // the whole entry is used.
    text += ". Um número " + RangeText(value.Bounds()) + " é a posição; um número da lista, com " +
            std::string(first.substr(first.find(' ') + 1)) + " ou sem (" + shown + ", " + shown +
            "hz, \"" + std::string(first) + "\"), é aquele valor";
  }
  return text + Default(Unsplit(std::to_string(byDefault) + ", \"" +
                                std::string(value.EntryText(byDefault)) + "\""));
}

OptionDeclaration ValueOptionDeclaration(const BoardValue& value) {
  // Reading the defaults from a new object keeps the help in step with the settings themselves.
  const RepeaterSettings defaults;
  const std::string option(value.option);
  // The kind says which member pointer may be followed: `flag` for a switch, `number` for a number
  // or a list, where it holds the position. Text follows neither.
  switch (value.Kind()) {
    case ValueKind::kSwitch:
      return {{option}, "on|off", SwitchHelp(value, defaults.*value.flag), OptionKind::kSwitch};
    case ValueKind::kText:
      return {{option}, "TEXTO", TextHelp(value), OptionKind::kText};
    case ValueKind::kNumber:
      return {{option}, "N", NumberHelp(value, defaults.*value.number), OptionKind::kNumber};
    case ValueKind::kList:
      break;
  }
  return {{option}, "N|TEXTO", ListHelp(value, defaults.*value.number), OptionKind::kListEntry};
}

std::array<OptionDeclaration, kBoardValues.size()> ValueOptionDeclarations() {
  std::array<OptionDeclaration, kBoardValues.size()> options;
  // Option i must describe value i, because ValueOption looks options up by the value's place.
  for (std::size_t i = 0; i < kBoardValues.size(); ++i)
    options[i] = ValueOptionDeclaration(*kBoardValues[i]);
  return options;
}

std::string JsonText() {
  std::vector<std::string> fields;
  for (const BoardValue* value : kBoardValues) fields.emplace_back(value->field);
  return "mostra os valores como um único objeto JSON, com os campos " + Enumeration(fields) +
         "; a saída padrão leva só o JSON e os avisos vão para a saída de erro.";
}

}  // namespace

std::string Unsplit(std::string_view text) {
  std::string joined(text);
  for (char& c : joined)
    if (c == ' ') c = kUnsplitSpace;
  return joined;
}

// Only the exact name matches, so "--out" is not taken for "--output". OptionReader passes the
// name with any "=VALUE" already cut off.
bool OptionDeclaration::Named(std::string_view name) const {
  for (const std::string& own : names)
    if (own == name) return true;
  return false;
}

std::string OptionDeclaration::Shown() const {
  const std::string shown = Joined(names, ", ");
  return TakesValue() ? shown + " " + valueName : shown;
}

std::string OptionDeclaration::InUsage() const {
  return TakesValue() ? names.front() + " " + valueName : names.front();
}

const std::array<OptionDeclaration, kBoardValues.size()> kValueOptions = ValueOptionDeclarations();

const OptionDeclaration& ValueOption(const BoardValue& value) {
  // Holds as long as PlaceOf counts in the order of kBoardValues, from which the array was filled.
  return kValueOptions[PlaceOf(value)];
}

const OptionDeclaration kToolsOption{
    {"--tools"},
    "PASTA",
    "a pasta com send.exe, receive.exe e reaper.exe. Sem --tools: a pasta atual; no Linux, o "
    "programa instalado sem send.exe na pasta atual usa a pasta das ferramentas da janela "
    "instalada, $XDG_DATA_HOME/ventrel/ferramentas (sem XDG_DATA_HOME, "
    "~/.local/share/ventrel/ferramentas). As ferramentas rodam nela; os nomes de arquivo "
    "continuam relativos à pasta de onde o comando foi dado. Sem reaper.exe na pasta, no Linux "
    "vale o instalado com o programa.",
    OptionKind::kFolder};
// With no kind given it stays a flag, so OptionReader reports "--verify=0" as a mistake.
const OptionDeclaration kVerifyOption{
    {"--verify"},
    "",
    "lê a placa depois de gravar e confere se ela tem os valores gravados (cerca de um segundo a "
    "mais)."};
// A lone "-" passes as a separate value, since OptionReader refuses only longer words that start
// with a dash.
const OptionDeclaration kSaveOption{
    {"--save"},
    "ARQUIVO",
    "salva também os valores lidos num arquivo de configuração, como a janela o salvaria; \"-\" "
    "escreve só o arquivo na saída padrão.",
    OptionKind::kFile};
// The order of names matters: usage lines show the first, "-o", and LongName gives the last,
// "--output".
const OptionDeclaration kOutputOption{
    {"-o", "--output"},
    "ARQUIVO",
    "o arquivo de configuração a criar; \"-\" escreve o arquivo na saída padrão.",
    OptionKind::kFile};
const OptionDeclaration kJsonOption{{"--json"}, "", JsonText()};
const OptionDeclaration kHelpOption{{"-h", "--help"}, "", "mostra esta ajuda."};
const OptionDeclaration kQuietOption{
    {"-q", "--quiet"},
    "",
    "não mostra os passos (\"Lendo a placa...\") nem as notas; os erros e os avisos continuam "
    "na saída de erro."};
const OptionDeclaration kVersionOption{{"--version"}, "", "mostra a versão."};

}  // namespace ventrel::cli
