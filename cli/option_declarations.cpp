#include "cli/option_declarations.h"

#include <span>

#include "cli/window_values.h"
#include "codec/settings.h"

namespace ventrel::cli {

namespace {

std::string Range(NumberRange range) {
  return "de " + std::to_string(range.minimum) + " a " + std::to_string(range.maximum);
}

std::string Default(const std::string& value) { return " (padrão: " + value + ")."; }
std::string Switch(bool value) { return value ? "on" : "off"; }

std::string Label(std::string_view label) {
  return std::string(label.substr(0, label.find_last_of(':')));
}

std::string SwitchText(std::string_view caption, bool byDefault) {
  return std::string(caption) + ": on ou off, sempre escrito" + Default(Switch(byDefault));
}

std::string NumberText(std::string_view label, std::string_view unit, NumberRange range,
                       std::string_view more, int byDefault) {
  return Label(label) + " em " + std::string(unit) + ", " + Range(range) + std::string(more) +
         Default(std::to_string(byDefault));
}

// The caption, the entry numbers, each entry's text kept whole, and the default.
std::string ListText(std::string_view label, std::span<const std::string_view> entries,
                     int byDefault) {
  std::string text = Label(label) + ", " + Range({0, static_cast<int>(entries.size()) - 1}) +
                     " ou o texto da lista:";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Appended apart: a literal before a temporary string trips GCC 12's -Wrestrict at -O3.
    text += ' ';
    text += Unsplit(std::to_string(i) + " \"" + std::string(entries[i]) + "\"");
    if (i + 1 < entries.size()) text += ',';
  }
  return text + Default(Unsplit(std::to_string(byDefault) + ", \"" +
                                std::string(EntryText(entries, byDefault)) + "\""));
}

const RepeaterSettings kDefaults;

}  // namespace

std::string Unsplit(std::string_view text) {
  std::string joined(text);
  for (char& c : joined)
    if (c == ' ') c = kUnsplitSpace;
  return joined;
}

std::string OptionDeclaration::ParserNames() const {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

std::string OptionDeclaration::Shown() const {
  std::string shown;
  for (const std::string& name : names) shown += (shown.empty() ? "" : ", ") + name;
  return TakesValue() ? shown + " " + valueName : shown;
}

std::string OptionDeclaration::InUsage() const {
  return TakesValue() ? names.front() + " " + valueName : names.front();
}

const OptionDeclaration kBeaconOption{
    {"--beacon"},
    "on|off",
    SwitchText(std::string(kBeaconCaption) + " (a identificação da repetidora)",
               kDefaults.beaconAtivo)};
const OptionDeclaration kCallsignOption{
    {"--callsign"},
    "TEXTO",
    Label(kCallsignLabel) + ", até " + std::to_string(kCallsignMaxLength) +
        " caracteres ASCII imprimíveis; espaço, \"/\" e \"-\" não têm código Morse e a placa os "
        "envia como pausa" +
        Default("vazio")};
const OptionDeclaration kIntervalOption{
    {"--interval"},
    "N",
    NumberText(kIntervaloLabel, kMinutesUnit, kIntervaloRange, "", kDefaults.intervaloMin)};
const OptionDeclaration kToneOption{
    {"--tone"}, "N|TEXTO", ListText(kToneLabel, kToneEntries, kDefaults.tonalidadeCW)};
const OptionDeclaration kSpeedOption{
    {"--speed"}, "N|TEXTO", ListText(kSpeedLabel, kSpeedEntries, kDefaults.velocidadeCW)};
const OptionDeclaration kBeepOption{
    {"--beep"}, "N|TEXTO", ListText(kBeepLabel, kBeepEntries, kDefaults.beep)};
const OptionDeclaration kTotOption{{"--tot"},
                                   "N",
                                   NumberText(kTotLabel, kSecondsUnit, kTotRange,
                                              "; " + std::string(kNoTimeLimit), kDefaults.totSeg)};
const OptionDeclaration kRotatingOption{
    {"--rotating"}, "on|off", SwitchText(kRotatingCaption, kDefaults.beepRotativo)};
const OptionDeclaration kTailOption{
    {"--tail"},
    "N",
    NumberText(kRabichoLabel, kMillisecondsUnit, kRabichoRange, "", kDefaults.rabichoMs)};

const std::array<const OptionDeclaration*, 9> kValueOptions = {
    &kBeaconOption, &kCallsignOption, &kIntervalOption, &kToneOption, &kSpeedOption,
    &kBeepOption,   &kTotOption,      &kRotatingOption, &kTailOption};

const OptionDeclaration kToolsOption{
    {"--tools"},
    "PASTA",
    "a pasta com send.exe, receive.exe e reaper.exe (padrão: a pasta atual). As ferramentas rodam "
    "nela; os nomes de arquivo continuam relativos à pasta de onde o comando foi dado. Sem "
    "reaper.exe na pasta, no Linux vale o instalado com o programa.",
    true};
const OptionDeclaration kVerifyOption{
    {"--verify"},
    "",
    "lê a placa depois de gravar e confere se ela tem os valores gravados (cerca de um segundo a "
    "mais)."};
const OptionDeclaration kSaveOption{
    {"--save"},
    "ARQUIVO",
    "salva também os valores lidos num arquivo de configuração, como a janela o salvaria; \"-\" "
    "escreve só o arquivo na saída padrão.",
    true};
const OptionDeclaration kOutputOption{
    {"-o", "--output"},
    "ARQUIVO",
    "o arquivo de configuração a criar; \"-\" escreve o arquivo na saída padrão.",
    true};
const OptionDeclaration kJsonOption{
    {"--json"},
    "",
    "mostra os valores como um único objeto JSON, com os campos beaconAtivo, indicativo, "
    "intervaloMin, tonalidadeCW, velocidadeCW, beep, totSeg, beepRotativo e rabichoMs; a saída "
    "padrão leva só o JSON e os avisos vão para a saída de erro."};
const OptionDeclaration kHelpOption{{"-h", "--help"}, "", "mostra esta ajuda."};
const OptionDeclaration kVersionOption{{"--version"}, "", "mostra a versão."};

}  // namespace ventrel::cli
