/*
 * Turns the command, option, board value and exit code declarations into one manual page in roff.
 * ManPage writes the header and then joins the sections in reading order; a helper for each
 * section returns its whole text, from the .SH line to a closing newline, so that the next heading
 * starts a line of its own. Plain text becomes roff in Roff, often by way of Bold, Italic and
 * Tagged, and must pass through it once only, since a second pass would escape the escapes. The
 * helpers keep no state between calls.
 */
#include "cli/generated_pages.h"

#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/option_declarations.h"
#include "cli/wording.h"
#include "codec/values.h"

namespace ventrel::cli {

namespace {

// The text is escaped before the font switches go round it, so the result is finished roff:
// "--json" gives \fB\-\-json\fR, and handing that to Roff again would print the switches as
// letters.
std::string Bold(std::string_view text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + Roff(text) + "\\fR"; }

// .TP takes the next input line as the tag and what follows as its indented text. So `tag` must be
// one line of finished roff, while `text` comes in plain and is escaped here.
std::string Tagged(const std::string& tag, std::string_view text) {
  return ".TP\n" + tag + "\n" + Roff(text) + "\n";
}

// The names are set in bold one by one, which leaves the commas in the normal font: kOutputOption
// gives \fB\-o\fR, \fB\-\-output\fR \fIARQUIVO\fR.
std::string OptionTag(const OptionDeclaration& option) {
  std::vector<std::string> names;
  for (const std::string& name : option.names) names.push_back(Bold(name));
  const std::string tag = Joined(names, ", ");
  return option.TakesValue() ? tag + " " + Italic(option.valueName) : tag;
}

std::string SynopsisSection(const std::vector<Command>& commands) {
  std::string text = ".SH SINOPSE\n";
  // .br starts an output line for each usage line; without it roff would fill them all into one
  // paragraph. The program's name has an input line to itself because .B sets its whole line in
  // bold.
  for (const auto& command : commands)
    for (const std::string& line : command.UsageLines())
      text += ".br\n.B ventrel\\-cli\n" + Roff(line) + "\n";
  // Dispatch answers "help" itself, not through a command's action, so its usage line is written
  // by hand.
  return text + ".br\n.B ventrel\\-cli\nhelp [COMANDO]\n";
}

std::string Description() {
  // The requests (.SH, .PP) stay outside Roff, which would turn their leading period into printed
  // text. The ".rpcfg" below starts a C++ literal but not a line of the page, so it needs no
  // guard.
  return ".SH DESCRIÇÃO\n" +
         Roff(
             "ventrel-cli faz pelo terminal o que a janela do Ventrel faz: grava as configurações "
             "na placa controladora da repetidora, lê-as de volta e guarda-as em arquivos "
             ".rpcfg, com as mesmas ferramentas da placa e os mesmos arquivos.") +
         "\n.PP\n" +
         Roff(
             "Os resultados vão para a saída padrão. Antes de cada passo com a placa uma linha na "
             "saída de erro diz o que começa; os avisos e a linha de erro vão também para a saída "
             "de erro. Com --json a saída padrão leva só o objeto JSON.") +
         "\n.PP\n" + Roff(StandardStreamsNote()) + "\n.PP\n" + Roff(RepeatedOptionsNote()) +
         "\n.PP\n" + Roff(OptionNamesNote()) + "\n.PP\n" + Roff(MessagesNote()) + "\n.PP\n" +
         Roff(TextOutputNote()) + "\n.PP\n" +
         Roff(
             "Valores fora da faixa lidos da placa ou de um arquivo são mostrados como estão, com "
             "um aviso na saída de erro para cada um dizendo o que a janela usaria.") +
         "\n";
}

// The result is plain text, not roff: Commands puts it in a body that Tagged escapes. The value
// options are named as a group, and a command's own options by their last name, the long one
// ("--output", not "-o").
std::string CommandOptions(const Command& command) {
  const CommandDeclaration& declaration = command.Declaration();
  std::vector<std::string> names;
  if (declaration.operand) names.push_back(declaration.operand->name);
  if (declaration.valueOptions) names.push_back("as opções de valor");
  for (const CommandOption& own : declaration.options)
    names.push_back(own.declaration->names.back());
  return "Toma " + Enumeration(names) + ".";
}

std::string Commands(const std::vector<Command>& commands) {
  std::string text = ".SH COMANDOS\n";
  for (const auto& command : commands) {
    const CommandDeclaration& declaration = command.Declaration();
    // Description, options and operand are joined as plain text first, so that Tagged escapes the
    // whole body once.
    std::string body = declaration.description + " " + CommandOptions(command);
    if (declaration.operand)
      body += " " + declaration.operand->name + ": " + declaration.operand->text;
    text += Tagged(Bold(command.Name()), body);
  }
  return text + Tagged(Bold("help") + " [" + Italic("COMANDO") + "]",
                       "mostra a ajuda do programa, ou a de um comando (também: COMANDO --help).");
}

// The first value option stands for the whole group when TakenBy names the commands, since a
// command declares them together through `valueOptions`.
std::string Options(const std::vector<Command>& commands) {
  std::string text =
      ".SH OPÇÕES\n.SS Opções de valor\n" +
      Roff("Tomadas por " + TakenBy(commands, kValueOptions.front()) + ". " + ValueOptionsNote()) +
      "\n";
  for (const OptionDeclaration& option : kValueOptions)
    text += Tagged(OptionTag(option), option.text);
  text += ".SS Outras opções\n";
  for (const OptionDeclaration* option : OtherOptions(commands))
    text += Tagged(OptionTag(*option), WithCommands(commands, *option));
  // These come last, apart from the ones OtherOptions gives. "--" has no declaration, being the
  // mark after which OptionReader takes every word as an operand, so its tag is made by hand.
  return text + Tagged(OptionTag(kQuietOption), kQuietOption.text) +
         Tagged(OptionTag(kHelpOption), kHelpOption.text) +
         Tagged(OptionTag(kVersionOption), kVersionOption.text) +
         Tagged(Bold("--"), OptionsEndNote());
}

// What a JSON field holds: its type, its range or list, as --json writes it.
std::string JsonFieldText(const BoardValue& value) {
  switch (value.Kind()) {
    case ValueKind::kSwitch:
      return "booliano (true ou false): " + std::string(value.caption) + ".";
    case ValueKind::kText:
      return "texto: " + std::string(value.Label()) + ", até " + std::to_string(value.maxLength) +
             " caracteres.";
    case ValueKind::kNumber:
      return "inteiro: " + std::string(value.Label()) + " em " + std::string(value.unit) + ", " +
             RangeText(value.range) + (value.note.empty() ? "" : "; " + std::string(value.note)) +
             ".";
    // Lists leave the switch and are described below; with no default case, a compiler can still
    // warn of a kind left out.
    case ValueKind::kList:
      break;
  }
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < value.entries.size(); ++i)
    entries.push_back(Unsplit(std::to_string(i) + " = " + std::string(value.entries[i])));
  return "inteiro: " + std::string(value.Label()) +
         ", a posição na lista: " + Joined(entries, ", ") + ".";
}

std::string JsonSection() {
  std::string text =
      ".SH SAÍDA JSON\n" +
      Roff(
          "Com --json, read e show escrevem um objeto com estes campos, nesta ordem. Um valor "
          "fora da faixa lido da placa ou de um arquivo sai como está, fora da faixa dita aqui. "
          "Os nomes dos campos ficam: os scripts podem contar com eles; uma versão futura pode "
          "acrescentar campos, nunca mudar ou tirar os que há.") +
      "\n";
  // The paragraph above promises scripts this order of fields, so the order of kBoardValues is
  // part of what the page promises.
  for (const BoardValue* value : kBoardValues)
    text += Tagged(Bold(value->field), JsonFieldText(*value));
  return text;
}

std::string ExitCodes() {
  std::string text = ".SH CÓDIGOS DE SAÍDA\n";
  // The cast is needed because an enum class does not turn into a number by itself; the tag is the
  // number a shell sees.
  for (const ExitCodeMeaning& meaning : kExitCodeMeanings)
    text += Tagged(Bold(std::to_string(static_cast<int>(meaning.code))), meaning.text);
  return text;
}

// Written by hand, not drawn from declarations: a change in how these variables are used must be
// made here too.
std::string Environment() {
  return ".SH AMBIENTE\n" +
         Tagged(Bold("VENTREL_BOARD_STATE"),
                "o arquivo de estado da placa virtual (o send.exe e o receive.exe de teste do "
                "Ventrel); sem ela, virtual-board.txt na pasta das ferramentas. As ferramentas "
                "de uma placa de verdade não a leem.") +
         Tagged(Bold("LC_ALL") + ", " + Bold("LC_MESSAGES") + ", " + Bold("LANG"),
                "a língua das razões do sistema citadas nas mensagens de erro. As mensagens do "
                "programa são sempre em português.") +
         Tagged(Bold("XDG_RUNTIME_DIR"),
                "a pasta do arquivo de trava que deixa uma só operação com a placa de cada vez; "
                "sem ela, a pasta temporária.");
}

// Also written by hand, down to the 60 seconds and the lock's paths, so it must follow the code
// that looks for tools and takes the lock. Roff handles the awkward names: "../libexec" gets \&
// before its period, and the single backslash in the mutex name becomes \e.
std::string Files() {
  return ".SH ARQUIVOS\n" +
         Tagged(Italic("*.rpcfg"),
                "arquivos de configuração, os mesmos que a janela salva e abre.") +
         Tagged(Italic("send.exe") + ", " + Italic("receive.exe") + ", " + Italic("reaper.exe"),
                "as ferramentas da placa, procuradas nesta ordem: a pasta de --tools, se dada; "
                "senão a pasta atual; e, para o programa instalado, se a pasta atual não tem "
                "send.exe, a pasta das ferramentas do usuário abaixo.") +
         Tagged(Italic("../libexec/ventrel/reaper.exe"),
                "o reaper.exe instalado, relativo à pasta do programa (/usr/bin); vale quando a "
                "pasta das ferramentas não tem o seu.") +
         Tagged(Italic("$XDG_DATA_HOME/ventrel/ferramentas"),
                "a pasta das ferramentas da placa em que o Ventrel instalado abre a janela (sem "
                "XDG_DATA_HOME, ~/.local/share/ventrel/ferramentas); o ventrel-cli instalado a "
                "usa quando a pasta atual não tem send.exe.") +
         Tagged(Italic("virtual-board.txt"),
                "o estado da placa virtual, na pasta das ferramentas.") +
         Tagged(Italic("/run/lock/ventrel-placa.lock"),
                "a trava das operações com a placa, uma só para o computador: todo ventrel-cli e "
                "toda janela do Ventrel, de qualquer usuário e em qualquer ambiente, esperam por "
                "ela até 60 segundos, e o ventrel-cli diz \"Aguardando outra operação com a placa "
                "terminar...\". Onde /run/lock não é uma pasta de root em que todos criam "
                "arquivos (com o bit sticky), vale /var/lock e depois /tmp. O primeiro usuário "
                "que a usa cria o arquivo, legível por todos, e ninguém o escreve. Se outro "
                "usuário puser ali um link, uma pasta ou um arquivo que os outros não podem ler, "
                "a operação para antes de falar com a placa, com uma mensagem que diz de quem é "
                "o arquivo. No Windows a trava é o mutex Global\\Ventrel.Placa.");
}

std::string Examples(const std::vector<Command>& commands) {
  std::string text = ".SH EXEMPLOS\n";
  // .nf and .fi keep the command line from being filled or rewrapped, and .RS and .RE indent it.
  // Each .RS needs its .RE, or the next example would be indented further. An example's `line`
  // holds only what follows the program's name.
  for (const auto& command : commands)
    for (const Example& example : command.Declaration().examples)
      text += ".PP\n" + Roff(example.what) + "\n.RS 4\n.nf\n" +
              Roff("ventrel-cli " + example.line) + "\n.fi\n.RE\n";
  return text;
}

}  // namespace

std::string Roff(std::string_view text) {
  std::string out;
  // Going byte by byte is sound for UTF-8: the characters tested are ASCII, and their bytes do not
  // occur inside a longer character.
  for (const char c : text) {
    // \e prints a backslash, where a bare one would start an escape. \- prints the minus sign that
    // options are typed with, where a plain hyphen may come out as a typographic one.
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else if (c == kUnsplitSpace)
      out += "\\ ";
    else
      out += c;
  }
  // roff reads a line starting with a period or an apostrophe as a request; \& prints nothing and
  // takes that place away. It goes in after the loop so that its own backslash is not escaped.
  // Only the start of `text` is checked, so `text` should be a single line.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string ManPage(const std::vector<Command>& commands, std::string_view version) {
  // The coding line must stay at the top, because preconv looks for it only in the first two
  // lines. .TH must come before the first .SH, and its empty date field leaves the page depending
  // on the declarations and the version alone. .nh stops hyphenation from there on, so words are
  // not broken with hyphens that a reader might type.
  return "'\\\" -*- coding: UTF-8 -*-\n"
         ".\\\" Generated from ventrel-cli's option and command declarations at build time.\n"
         ".TH VENTREL\\-CLI 1 \"\" \"ventrel\\-cli " +
         Roff(version) + "\" \"Ventrel\"\n" +
         ".nh\n.SH NOME\nventrel\\-cli \\- configura a controladora de repetidora pelo terminal\n" +
         SynopsisSection(commands) + Description() + Commands(commands) + Options(commands) +
         JsonSection() + ExitCodes() + Environment() + Files() + Examples(commands);
}

}  // namespace ventrel::cli
