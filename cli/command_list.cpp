// The commands, in the order the help lists them: each one's texts (help, manual page,
// completion) paired with its action, which lives in command_<name>.cpp. The texts stand
// together so that they read, and are worded, alike.
#include <optional>

#include "cli/command.h"
#include "cli/help.h"
#include "cli/option_declarations.h"

namespace ventrel::cli {
namespace {

// The two synopses give the usage lines "write ARQUIVO" and "write [opções de valor]", each
// followed by the verify and tools options in brackets. They are text only: the reader goes by
// `operand` and `valueOptions`, so a line with both a file and value options is read without a
// mistake and reaches the action. The initialisers must follow the field order of
// CommandDeclaration.
CommandDeclaration WriteDeclaration() {
  return {
      .name = "write",
      .summary = "grava na placa um arquivo de configuração ou as opções de valor.",
      .description =
          "Grava na placa as configurações de um arquivo ou das opções de valor, como "
          "\"Gravar Configurações\". Sem arquivo e sem opção de valor nada é gravado. As "
          "opções de valor omitidas ficam com o padrão da janela; para mudar só alguns "
          "valores, use set.",
      .operand =
          Operand{"ARQUIVO", "o arquivo de configuração a gravar; \"-\" lê a entrada padrão."},
      .valueOptions = true,
      .options = {{&kVerifyOption, false}, {&kToolsOption, false}},
      .synopses = {kOperandSynopsis, kValuesSynopsis},
      .examples = {{"Grava um arquivo na placa e confere:", "write repetidora.rpcfg --verify"},
                   {"Grava estes valores e o padrão da janela nos outros:",
                    "write --beacon on --callsign PY2XYZ"},
                   {"Com as ferramentas da placa em outra pasta:",
                    "write repetidora.rpcfg --tools ../placa"}},
  };
}

// There is no verify option because RunSet always checks the board after writing; "set --verify"
// is answered as an option set does not take. The usage line shows the value options in brackets
// since any one of them may be left out, but RunSet refuses a call that gives none.
CommandDeclaration SetDeclaration() {
  return {
      .name = "set",
      .summary = "muda só os valores dados na placa e confere.",
      .description =
          "Lê a placa, muda só os valores dados, grava os outros como a placa os deu e lê a "
          "placa de novo para conferir. Uma opção de valor omitida fica com o valor da "
          "placa. Uma placa cujo firmware não permite ler, ou que tem fora da faixa um valor "
          "que não foi dado, não recebe nada.",
      .operand = std::nullopt,
      .valueOptions = true,
      .options = {{&kToolsOption, false}},
      .synopses = {kValuesSynopsis},
      .examples = {{"Muda só o rabicho e o tempo máximo de transmissão:",
                    "set --tail 1000 --tot 120"},
                   {"Liga o beacon, com as ferramentas em outra pasta:",
                    "set --beacon on --tools ../placa"}},
  };
}

// With no operand and no value options the bare synopsis fits: "read" and its three options in
// brackets. That --save to standard output and --json exclude each other cannot be declared here;
// RunRead checks it before it asks the board.
CommandDeclaration ReadDeclaration() {
  return {
      .name = "read",
      .summary = "lê a placa e mostra os seus valores.",
      .description =
          "Lê as configurações da placa e mostra os nove valores como a placa os deu; com "
          "--save guarda-os também num arquivo, como a janela os salvaria.",
      .operand = std::nullopt,
      .valueOptions = false,
      .options = {{&kSaveOption, false}, {&kJsonOption, false}, {&kToolsOption, false}},
      .synopses = {kBareSynopsis},
      .examples = {{"Mostra os valores da placa:", "read"},
                   {"Salva-os num arquivo e mostra-os em JSON:", "read --json --save copia.rpcfg"},
                   {"Com as ferramentas da placa em outra pasta:", "read --tools ../placa"}},
  };
}

// Declaring an operand lets the reader accept one word but does not demand it: a plain "show" is
// read without a mistake, and the action finds GivenOperand empty. No tools option is declared, so
// "show --tools" is refused.
CommandDeclaration ShowDeclaration() {
  return {
      .name = "show",
      .summary = "mostra os valores de um arquivo de configuração.",
      .description =
          "Mostra os nove valores de um arquivo de configuração como estão nele, um por "
          "linha com o rótulo da janela, ou em JSON.",
      .operand = Operand{"ARQUIVO", "o arquivo de configuração; \"-\" lê a entrada padrão."},
      .valueOptions = false,
      .options = {{&kJsonOption, false}},
      .synopses = {kOperandSynopsis},
      .examples = {{"Mostra os valores de um arquivo:", "show repetidora.rpcfg"},
                   {"Os mesmos valores em JSON, para outro programa:",
                    "show --json repetidora.rpcfg"}},
  };
}

// `required` only takes the brackets off -o in the usage line. The reader does not enforce it;
// RunMake raises the usage error when the option is missing.
CommandDeclaration MakeDeclaration() {
  return {
      .name = "make",
      .summary = "cria um arquivo de configuração com as opções de valor.",
      .description =
          "Cria um arquivo de configuração com as opções de valor, byte a byte o que "
          "\"Salvar Config em Arquivo\" grava. As opções omitidas ficam com o padrão da "
          "janela.",
      .operand = std::nullopt,
      .valueOptions = true,
      .options = {{&kOutputOption, true}},
      .synopses = {kValuesSynopsis},
      .examples = {{"Cria um arquivo com o beacon ligado e o indicativo:",
                    "make --beacon on --callsign PY2XYZ -o repetidora.rpcfg"},
                   {"Escolhe da lista pelo texto, entre aspas por causa do espaço:",
                    "make --speed Lenta --tone \"1.000 Hz\" -o lenta.rpcfg"}},
  };
}

}  // namespace

// Each call builds a new vector, and FindCommand and Invocation point into the one they were
// given, so the caller must keep a single vector for the whole run. The actions share one
// signature, so the compiler would not notice a declaration paired with the wrong one. help is not
// in the list; ReadCommandLine handles it apart.
std::vector<Command> AllCommands() {
  return {{WriteDeclaration(), RunWrite},
          {SetDeclaration(), RunSet},
          {ReadDeclaration(), RunRead},
          {ShowDeclaration(), RunShow},
          {MakeDeclaration(), RunMake}};
}

}  // namespace ventrel::cli
