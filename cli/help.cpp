#include "cli/help.h"

#include <span>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/window_values.h"
#include "codec/settings.h"

namespace ventrel::cli {

namespace {

constexpr std::size_t kNameWidth = 21;
constexpr std::size_t kLineWidth = 79;

std::size_t Columns(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// One option: its name in the left column, the words wrapped into the right one.
std::string Option(std::string_view name, const std::vector<std::string>& words) {
  std::string text = "  " + std::string(name);
  std::size_t column = 2 + Columns(name);
  bool lineEmpty = column >= kNameWidth;
  if (lineEmpty) {
    text += "\n";
    column = 0;
  }
  for (const std::string& word : words) {
    const std::size_t width = Columns(word);
    if (column > kNameWidth && column + 1 + width > kLineWidth) {
      text += "\n";
      column = 0;
    }
    if (column < kNameWidth) {
      text += std::string(kNameWidth - column, ' ');
      column = kNameWidth;
    } else {
      text += " ";
      ++column;
    }
    text += word;
    column += width;
  }
  return text + "\n";
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? text.size() : space;
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string Range(NumberRange range) {
  return "de " + std::to_string(range.minimum) + " a " + std::to_string(range.maximum);
}

std::string Default(const std::string& value) { return "(padrão: " + value + ")."; }
std::string Default(int value) { return Default(std::to_string(value)); }
std::string Switch(bool value) { return value ? "on" : "off"; }

// A list option: its caption, the numbered entries (each kept whole on a line) and the default.
std::string ListOption(std::string_view name, std::string_view label,
                       std::span<const std::string_view> entries, int defaultIndex) {
  std::vector<std::string> words = Words(label);
  words.back() += ",";
  for (const std::string& word : Words(Range({0, static_cast<int>(entries.size()) - 1})))
    words.push_back(word);
  for (const std::string& word : Words("ou o texto da lista:")) words.push_back(word);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    words.push_back(std::to_string(i) + " \"" + std::string(entries[i]) + "\"" +
                    (i + 1 < entries.size() ? "," : ""));
  }
  words.push_back(Default(std::to_string(defaultIndex) + ", \"" +
                          std::string(EntryText(entries, defaultIndex)) + "\""));
  return Option(name, words);
}

std::string Label(std::string_view label) {
  return std::string(label.substr(0, label.find_last_of(':')));
}

}  // namespace

std::string Paragraph(std::string_view text) {
  std::string out;
  std::size_t column = 0;
  for (const std::string& word : Words(text)) {
    const std::size_t width = Columns(word);
    if (column > 0 && column + 1 + width > kLineWidth) {
      out += "\n";
      column = 0;
    }
    if (column > 0) {
      out += " ";
      ++column;
    }
    out += word;
    column += width;
  }
  return out + "\n";
}

std::string HelpOption(std::string_view name, std::string_view text) {
  return Option(name, Words(text));
}

std::string ValueOptionsHelp() {
  const RepeaterSettings d;
  std::string text;
  text += Option("--beacon on|off", Words(std::string(kBeaconCaption) +
                                          " (identificação da "
                                          "repetidora) " +
                                          Default(Switch(d.beaconAtivo))));
  text += Option("--callsign TEXTO",
                 Words(Label(kCallsignLabel) + ", até " + std::to_string(kCallsignMaxLength) +
                       " caracteres ASCII imprimíveis; espaço, \"/\" e \"-\" não têm código "
                       "Morse e a placa os envia como pausa " +
                       Default("vazio")));
  text +=
      Option("--interval N", Words(Label(kIntervaloLabel) + " em " + std::string(kMinutesUnit) +
                                   ", " + Range(kIntervaloRange) + " " + Default(d.intervaloMin)));
  text += ListOption("--tone N|TEXTO", Label(kToneLabel), kToneEntries, d.tonalidadeCW);
  text += ListOption("--speed N|TEXTO", Label(kSpeedLabel), kSpeedEntries, d.velocidadeCW);
  text += ListOption("--beep N|TEXTO", Label(kBeepLabel), kBeepEntries, d.beep);
  text += Option("--tot N", Words(Label(kTotLabel) + " em " + std::string(kSecondsUnit) + ", " +
                                  Range(kTotRange) + "; " + std::string(kNoTimeLimit) + " " +
                                  Default(d.totSeg)));
  text += Option("--rotating on|off",
                 Words(std::string(kRotatingCaption) + " " + Default(Switch(d.beepRotativo))));
  text += Option("--tail N", Words(Label(kRabichoLabel) + " em " + std::string(kMillisecondsUnit) +
                                   ", " + Range(kRabichoRange) + " " + Default(d.rabichoMs)));
  return text;
}

std::string ExitCodesHelp() {
  return "Códigos de saída:\n"
         "  0  concluído\n"
         "  1  a placa não foi encontrada, ou uma ferramenta falhou ou não pôde ser iniciada, ou "
         "a\n"
         "     placa respondeu com outros valores que os gravados\n"
         "  2  uso incorreto ou valor fora da faixa; nada foi gravado\n"
         "  3  um arquivo não pôde ser lido, gravado ou decodificado, ou a saída não pôde ser\n"
         "     escrita\n";
}

std::string GeneralHelp(const std::vector<std::unique_ptr<Command>>& commands) {
  std::string text = "Uso:\n";
  for (const auto& command : commands)
    for (const std::string& line : command->Usage()) text += "  ventrel-cli " + line + "\n";
  text +=
      "  ventrel-cli help [COMANDO]\n"
      "\n" +
      Paragraph(
          "Configura a controladora de repetidora pelo terminal, com as mesmas ferramentas e os "
          "mesmos arquivos de configuração da janela do Ventrel.") +
      "\nComandos:\n";
  for (const auto& command : commands) text += HelpOption(command->Name(), command->Summary());
  text += HelpOption("help", "mostra esta ajuda, ou a de um comando (também: COMANDO --help).");
  text +=
      "\nOpções de valor (write, set e make; em write e make uma opção omitida fica com o "
      "padrão\nda janela, em set com o valor da placa):\n";
  text += ValueOptionsHelp();
  text += "\nOutras opções:\n";
  text += HelpOption("--tools PASTA",
                     "(write, set, read) a pasta com send.exe, receive.exe e reaper.exe (padrão: a "
                     "pasta atual). Os nomes de arquivo continuam relativos à pasta de onde o "
                     "comando foi dado.");
  text += HelpOption("--verify", "(write) lê a placa depois de gravar e confere os valores.");
  text += HelpOption("--save ARQUIVO",
                     "(read) salva também os valores lidos num arquivo de "
                     "configuração, como a janela o salvaria.");
  text += HelpOption("-o ARQUIVO", "(make) o arquivo de configuração a criar.");
  text += HelpOption("--json",
                     "(read, show) mostra os valores como um objeto JSON com os "
                     "campos beaconAtivo, indicativo, intervaloMin, tonalidadeCW, "
                     "velocidadeCW, beep, totSeg, beepRotativo e rabichoMs.");
  text += HelpOption("-h, --help", "mostra esta ajuda.");
  text += HelpOption("--version", "mostra a versão.");
  text += HelpOption("-",
                     "no lugar de um ARQUIVO: a entrada padrão (show, write) ou a saída "
                     "padrão (make -o, read --save).");
  text += HelpOption("--",
                     "termina as opções: o que vem depois é arquivo, mesmo que comece com "
                     "\"-\".");
  text +=
      "\nValores fora da faixa lidos da placa ou de um arquivo são mostrados como estão, com um\n"
      "aviso na saída de erro para cada um dizendo o que a janela usaria.\n";
  return text + "\n" + ExitCodesHelp();
}

}  // namespace ventrel::cli
