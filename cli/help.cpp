/*
 * Builds the general help page and each command's own page as text, from the command and option
 * declarations and some fixed notes. Pieces that may need several lines go through Wrap, which
 * measures in columns rather than bytes and ends its result with a newline, so the page functions
 * add only headings and the blank lines between sections. The note functions return unwrapped text
 * for their caller to lay out, as GeneralHelp does through Paragraph and HelpOption. Nothing is
 * printed here and no state is kept between calls.
 */
#include "cli/help.h"

#include <algorithm>
#include <vector>

#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/option_declarations.h"
#include "cli/wording.h"
#include "codec/values.h"

namespace ventrel::cli {

namespace {

// The column where an option's text starts. With the two leading spaces, a name of up to 18
// columns shares its line with the text; a longer one sends the text to the next line.
constexpr std::size_t kNameWidth = 21;
// One column short of the width, as a terminal wraps a line that fills it.
constexpr std::size_t kLineWidth = kHelpWidth - 1;

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so "não" is 3 columns though
// it takes 4 bytes.
std::size_t Columns(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Splits at plain spaces only; a run of them yields no empty words, so extra spaces in a text
// vanish when it is wrapped.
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

// `lead`, then the words from column `indent` on, each line going on at that column.
std::string Wrap(std::string_view lead, std::size_t indent, std::string_view text) {
  std::string out(lead);
  std::size_t column = Columns(lead);
  // A lead that reaches the text column gets a line to itself. Indent 0 is left out because column
  // 0 would meet the test too, and every paragraph would open with a blank line.
  if (indent > 0 && column >= indent) {
    out += "\n";
    column = 0;
  }
  bool lineHasWord = false;
  for (std::string word : Words(text)) {
    // Joined spaces turn into plain ones only after the split, so the words they join stay on one
    // line.
    for (char& c : word)
      if (c == kUnsplitSpace) c = ' ';
    const std::size_t width = Columns(word);
    // The 1 is the space before the word: at column 70 a word of 8 ends at 79 and fits, one of 9
    // goes to the next line. A word too long for any line is still placed whole, since a line
    // without a word is never broken.
    if (lineHasWord && column + 1 + width > kLineWidth) {
      out += "\n";
      column = 0;
      lineHasWord = false;
    }
    // The first word on a line is padded to the indent; only later ones get a separating space.
    if (column < indent) {
      out += std::string(indent - column, ' ');
      column = indent;
    } else if (lineHasWord) {
      out += " ";
      ++column;
    }
    out += word;
    column += width;
    lineHasWord = true;
  }
  return out + "\n";
}

// The lead is 13 columns wide, so with indent 14 one space follows it and continued lines align
// under the first word after the program's name.
std::string UsageLine(const std::string& line) { return Wrap("  ventrel-cli", 14, line); }

std::string OptionHelp(const OptionDeclaration& option) {
  return HelpOption(option.Shown(), option.text);
}

std::string ExitCodesHelp() {
  std::string text = "Códigos de saída:\n";
  for (const ExitCodeMeaning& meaning : kExitCodeMeanings)
    text += Wrap("  " + std::to_string(static_cast<int>(meaning.code)), 5, meaning.text);
  return text;
}

// Only the explanation is wrapped; the command stays on one line, however long its declaration
// makes it.
std::string ExampleHelp(const Example& example) {
  return Wrap("", 2, example.what) + "    ventrel-cli " + example.line + "\n";
}

std::string ValueOptionsHelp() {
  std::string text;
  for (const OptionDeclaration& option : kValueOptions) text += OptionHelp(option);
  return text;
}

}  // namespace

// Declarations are compared by address, so an option that several commands share is listed once
// only if they all point to the same object. The order is that of first appearance, and the
// pointers are good only as long as the declarations.
std::vector<const OptionDeclaration*> OtherOptions(const std::vector<Command>& commands) {
  std::vector<const OptionDeclaration*> options;
  for (const auto& command : commands)
    for (const CommandOption& own : command.Declaration().options)
      if (std::find(options.begin(), options.end(), own.declaration) == options.end())
        options.push_back(own.declaration);
  return options;
}

std::string Paragraph(std::string_view text) { return Wrap("", 0, text); }

std::string HelpOption(std::string_view name, std::string_view text) {
  return Wrap("  " + std::string(name), kNameWidth, text);
}

std::string TakenBy(const std::vector<Command>& commands, const OptionDeclaration& option) {
  std::vector<std::string> names;
  for (const auto& command : commands)
    if (command.Takes(option)) names.push_back(command.Name());
  return Enumeration(names);
}

std::string WithCommands(const std::vector<Command>& commands, const OptionDeclaration& option) {
  std::string text = "(";
  text += TakenBy(commands, option);
  text += ") ";
  return text + option.text;
}

// The switches are picked from kBoardValues by kind, so a new switch there enters the sentence
// without a change here.
std::string ValueOptionsNote() {
  std::vector<std::string> switches;
  for (const BoardValue* value : kBoardValues)
    if (value->Kind() == ValueKind::kSwitch) switches.emplace_back(value->option);
  std::string note =
      "Em write e make uma opção de valor omitida fica com o padrão da janela; em set, com o "
      "valor da placa. ";
  note += Enumeration(switches);
  return note + " levam sempre on ou off.";
}

std::string StandardStreamsNote() {
  return "\"-\" no lugar de um arquivo é a entrada padrão (show, write) ou a saída padrão (make "
         "-o, "
         "read --save). Um valor que comece com \"-\", separado da sua opção, conta como valor que "
         "falta (uso incorreto, nada é feito): escreva ./-nome para um arquivo assim, ou "
         "--opção=-N para um número.";
}

std::string RepeatedOptionsNote() {
  return "Uma opção dada mais de uma vez vale pela última, tenha ela valor ou não (" +
         Unsplit("--tail 900 --tail 1000") +
         " grava 1000). Um valor colado com \"=\" é o valor, mesmo vazio: --save= é "
         "um nome vazio (uso incorreto) e a palavra seguinte não é tomada por ele.";
}

std::string OptionNamesNote() {
  std::vector<std::string> flags;
  // Written out by hand: a new option without a value is named in the note only once it is added
  // here.
  for (const OptionDeclaration* flag :
       {&kVerifyOption, &kJsonOption, &kQuietOption, &kHelpOption, &kVersionOption})
    flags.push_back(flag->LongName());
  return "Uma opção sem valor (" + Enumeration(flags) +
         ") não aceita um, nem colado com \"=\": " + Unsplit("--verify=0") +
         " é uso incorreto. Nenhuma opção vale pelo começo do nome: --tai é recusada, com a "
         "sugestão --tail, para que uma opção nova nunca mude o que um script quer dizer. -q e "
         "-h vêm antes ou depois do comando, --version antes dele, as outras depois dele.";
}

// Each backslash is doubled for the C++ literal: "\\x1b" reaches the reader as the four characters
// \x1b, and "\\\\" as two backslashes.
std::string TextOutputNote() {
  return "Na saída em texto e nas mensagens, bytes de controle, bytes que não são UTF-8 e "
         "caracteres que agem sem aparecer saem escapados (\\t, \\n, \\r, \\x1b, \\u202e, "
         "\\U000e0041), e a própria barra invertida sai dobrada (\\\\), como em ls -b: um "
         "indicativo com os quatro caracteres \\x1b não se confunde com o byte ESC. No "
         "Windows a barra invertida de um caminho é o separador e sai como está. Com --json "
         "os escapes são os do JSON.";
}

std::string MessagesNote() {
  return "Os erros, os avisos (\"aviso:\") e as notas (\"nota:\") vão para a saída de erro, "
         "cada um numa linha que começa com \"ventrel-cli:\"; antes de cada passo com a placa "
         "uma linha diz o que começa (\"Lendo a placa...\"). Com -q ficam só os erros e os "
         "avisos. Se quem lê a saída padrão a fecha (| head), o programa deixa de escrever nela "
         "sem mensagem e termina o comando, com o código 3, ou 4 se a placa foi gravada.";
}

// Starts in lower case because it is the text of the "--" entry in the option list, not a
// paragraph.
std::string OptionsEndNote() {
  return "termina as opções: o que vem depois é arquivo, mesmo que comece com \"-\".";
}

// The operand and value option sections appear only if the command declares them. The quiet and
// help options are added for every command, so one that also declared them would show them twice.
std::string CommandHelp(const Command& command) {
  const CommandDeclaration& declaration = command.Declaration();
  std::string text = "Uso:\n";
  for (const std::string& line : command.UsageLines()) text += UsageLine(line);
  // Appended piece by piece: a literal before a temporary string trips GCC 12's -Wrestrict.
  text += "\n";
  text += Paragraph(declaration.description);
  if (declaration.operand) {
    text += "\nArgumento:\n";
    text += HelpOption(declaration.operand->name, declaration.operand->text);
  }
  if (declaration.valueOptions) {
    text += "\nOpções de valor:\n";
    text += ValueOptionsHelp();
  }
  text += "\nOpções:\n";
  for (const CommandOption& own : declaration.options) text += OptionHelp(*own.declaration);
  text += OptionHelp(kQuietOption);
  text += OptionHelp(kHelpOption);
  text += "\n";
  text += ExitCodesHelp();
  text += "\nExemplos:\n";
  for (const Example& example : declaration.examples) text += ExampleHelp(example);
  return text;
}

std::string GeneralHelp(const std::vector<Command>& commands) {
  std::string text = "Uso:\n";
  for (const auto& command : commands)
    for (const std::string& line : command.UsageLines()) text += UsageLine(line);
  text += UsageLine("help [COMANDO]");
  text += "\n";
  text += Paragraph(
      "Configura a controladora de repetidora pelo terminal, com as mesmas ferramentas e os "
      "mesmos arquivos de configuração da janela do Ventrel.");
  text += "\nComandos:\n";
  for (const auto& command : commands)
    text += HelpOption(command.Name(), command.Declaration().summary);
  text += HelpOption("help", "mostra esta ajuda, ou a de um comando (também: COMANDO --help).");
  text += "\nOpções de valor (";
  // The first value option stands for the whole group: the heading is right only while the
  // commands that take it take the others too, and the list must not be empty.
  text += TakenBy(commands, kValueOptions.front());
  text += "):\n";
  text += ValueOptionsHelp();
  text += "\n";
  text += Paragraph(ValueOptionsNote());
  text += "\nOutras opções:\n";
  for (const OptionDeclaration* option : OtherOptions(commands))
    text += HelpOption(option->Shown(), WithCommands(commands, *option));
  text += OptionHelp(kQuietOption);
  text += OptionHelp(kHelpOption);
  text += OptionHelp(kVersionOption);
  text += HelpOption("--", OptionsEndNote());
  text += "\n";
  text += Paragraph(StandardStreamsNote());
  text += "\n";
  text += Paragraph(RepeatedOptionsNote());
  text += "\n";
  text += Paragraph(OptionNamesNote());
  text += "\n";
  text += Paragraph(MessagesNote());
  text += "\n";
  text += Paragraph(
      "Valores fora da faixa lidos da placa ou de um arquivo são mostrados como estão, com um "
      "aviso na saída de erro para cada um dizendo o que a janela usaria.");
  text += "\n";
  text += ExitCodesHelp();
  text += "\nExemplos:\n";
  // Shows just the first example of each command, so every declaration needs at least one; front()
  // on an empty list is undefined.
  for (const auto& command : commands) text += ExampleHelp(command.Declaration().examples.front());
  return text;
}

}  // namespace ventrel::cli
