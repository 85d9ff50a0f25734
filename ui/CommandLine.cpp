/*
 * Reads the window's arguments in one pass and returns what to do: run, print help or the version,
 * or refuse. Qt's options are recognised from tables and skipped, so only unknown ones are
 * refused. Help and version return at once, leaving later arguments unread, while the checks on
 * file names wait for the end of the pass.
 */
#include "ui/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ventrel::ui {
namespace {

// The options QGuiApplication and QApplication read, by their single-dash names; Qt takes them
// with two dashes as well.
constexpr std::array<std::string_view, 14> kQtOptionsWithValue = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "geometry",
    "qwindowtitle",    "title",
    "qwindowicon",     "icon",
    "display",         "session",
    "style",           "stylesheet"};
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "testability",
                                                      "nograb",  "dograb",      "sync"};
// Given as -name=value only.
constexpr std::array<std::string_view, 3> kQtJoinedOptions = {"style", "stylesheet",
                                                              "qmljsdebugger"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, const QString& name) {
  // The view points into this array, so it has to stay alive through the search.
  const QByteArray latin = name.toLatin1();
  return std::find(names.begin(), names.end(), std::string_view(latin.data(), latin.size())) !=
         names.end();
}

// The name of a Qt option without its dashes, or empty when `argument` is none.
QString QtOptionName(const QString& argument) {
  if (!argument.startsWith(QLatin1Char('-'))) return {};
  // A lone "-" yields an empty name, which no table holds, so it ends up refused as unknown.
  return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

WindowCommandLine Refused(const QString& why) {
  // Starts from a fresh result, so a --user-tools read earlier is not carried into a refusal.
  WindowCommandLine line;
  line.action = WindowCommandLine::Action::kRefuse;
  line.refusal = QStringLiteral("Ventrel: ") + why + QStringLiteral(" Veja Ventrel --help.");
  return line;
}

}  // namespace

WindowCommandLine ReadWindowCommandLine(const QStringList& arguments) {
  WindowCommandLine line;
  QStringList files;
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (optionsEnded || !argument.startsWith(QLatin1Char('-'))) {
      files << argument;
      continue;
    }
    if (argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      line.action = WindowCommandLine::Action::kHelp;
      return line;
    } else if (argument == QLatin1String("--version")) {
      line.action = WindowCommandLine::Action::kVersion;
      return line;
    } else if (argument == QLatin1String("--user-tools")) {
      line.userTools = true;
    } else if (const QString name = QtOptionName(argument); Holds(kQtFlags, name)) {
    } else if (Holds(kQtOptionsWithValue, name)) {
      // Steps over the value so it is not taken for the settings file: "-style fusion a.cfg"
      // leaves one file. As the last argument, the option has no value to skip.
      if (++i == arguments.size())
        return Refused(QStringLiteral("falta o valor da opção %1.").arg(argument));
    } else if (!Holds(kQtJoinedOptions, name.section(QLatin1Char('='), 0, 0)) ||
               !name.contains(QLatin1Char('='))) {
      // "-style=fusion" passes because "style" is in the joined table; "-platform=x" is refused
      // because "platform" is not.
      return Refused(QStringLiteral("opção desconhecida: %1.").arg(argument));
    }
  }
  if (files.size() > 1)
    return Refused(
        QStringLiteral("um arquivo de configuração só; foram dados %1.").arg(files.size()));
  // An empty name is refused here because an empty file in the result means none was given.
  if (!files.isEmpty() && files.constFirst().isEmpty())
    return Refused(QStringLiteral("o nome do arquivo está vazio."));
  if (!files.isEmpty()) line.file = files.constFirst();
  return line;
}

}  // namespace ventrel::ui
