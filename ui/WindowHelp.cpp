/*
 * Builds the window program's help and version texts, each ending in a line break.
 */
#include "ui/CommandLine.h"
#include "ventrel_build_info.h"

namespace ventrel::ui {

// One literal joined from adjacent pieces and wrapped by hand, with each description starting at
// column 22. Nothing here is derived from the option parser, so a changed option or exit code must
// be changed in this text too.
QString WindowHelpText() {
  return QStringLiteral(
      "Uso:\n"
      "  Ventrel [OPÇÕES] [ARQUIVO.rpcfg]\n"
      "\n"
      "Abre a janela que configura a controladora de repetidora. Com um arquivo de\n"
      "configuração, a janela o carrega ao abrir, como o botão \"Carregar Arquivo de\n"
      "Config\": mesma mensagem, mesmos erros.\n"
      "\n"
      "Argumento:\n"
      "  ARQUIVO.rpcfg      arquivo de configuração a carregar (no máximo um).\n"
      "\n"
      "Opções:\n"
      "  --user-tools       trabalha na pasta de ferramentas do usuário\n"
      "                     ($XDG_DATA_HOME/ventrel/ferramentas, criada se faltar),\n"
      "                     como o menu de aplicativos abre a janela; no Windows não\n"
      "                     muda nada.\n"
      "  -h, --help         mostra esta ajuda.\n"
      "  --version          mostra a versão.\n"
      "  --                 termina as opções: o que vem depois é arquivo, mesmo que\n"
      "                     comece com \"-\".\n"
      "\n"
      "As opções do Qt (-platform, -style, -reverse, ...) também valem.\n"
      "\n"
      "Códigos de saída:\n"
      "  0  a janela foi fechada, ou a ajuda ou a versão foi mostrada.\n"
      "  2  uso incorreto: a janela não abre.\n"
      "\n"
      "Exemplos:\n"
      "  Abre a janela e carrega um arquivo de configuração:\n"
      "    Ventrel repetidora.rpcfg\n");
}

// QLatin1String takes each byte of kVersion as one character, so UTF-8 letters beyond ASCII would
// come out garbled; "1.2" gives "Ventrel 1.2" and a line break.
QString WindowVersionText() { return QStringLiteral("Ventrel %1\n").arg(QLatin1String(kVersion)); }

}  // namespace ventrel::ui
