// The window's command line: what it asks for, and that help, version and refusals need no
// display.
#include <QProcess>
#include <QtTest>

#include "ui/CommandLine.h"

using ventrel::ui::ReadWindowCommandLine;
using Action = ventrel::ui::WindowCommandLine::Action;

// Lets QVariant hold the enum, which addColumn and QFETCH need; it has to stand at namespace
// scope, ahead of their first use.
Q_DECLARE_METATYPE(Action)

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the arguments without the program name, then the four fields expected back.
  // Fields that do not apply are expected empty or false, so a refusal must not also hand over a
  // file.
  void reads_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("userTools");
    QTest::addColumn<QString>("refusal");
    const QString see = " Veja Ventrel --help.";
    QTest::newRow("nothing") << QStringList() << Action::kRun << "" << false << "";
    QTest::newRow("a file") << QStringList{"a b.rpcfg"} << Action::kRun << "a b.rpcfg" << false
                            << "";
    QTest::newRow("user tools and a file")
        << QStringList{"--user-tools", "/x/a.rpcfg"} << Action::kRun << "/x/a.rpcfg" << true << "";
    // The unknown option stands first and wins over the --help after it.
    QTest::newRow("unknown option before help")
        << QStringList{"--bogus", "--help"} << Action::kRefuse << "" << false
        << "Ventrel: opção desconhecida: --bogus." + see;
    // Help drops the file given before it.
    QTest::newRow("help") << QStringList{"a.rpcfg", "--help"} << Action::kHelp << "" << false << "";
    QTest::newRow("-h, as ventrel-cli takes it")
        << QStringList{"-h", "a.rpcfg"} << Action::kHelp << "" << false << "";
    // After "--" an argument is a file name even if it starts with a dash, so this asks for a file
    // called -h.
    QTest::newRow("-h after --") << QStringList{"--", "-h"} << Action::kRun << "-h" << false << "";
    QTest::newRow("version") << QStringList{"--version"} << Action::kVersion << "" << false << "";
    // -platform and --style take the next argument as their value. If they did not, "offscreen"
    // and "Fusion" would count as files beside a.rpcfg and the line would be refused for having
    // three. The forms with "=" carry their value along, and -reverse has none.
    QTest::newRow("Qt's options and their values") << QStringList{"-platform",
                                                                  "offscreen",
                                                                  "--style",
                                                                  "Fusion",
                                                                  "-reverse",
                                                                  "-stylesheet=x.qss",
                                                                  "-qmljsdebugger=port:1",
                                                                  "a.rpcfg"}
                                                   << Action::kRun << "a.rpcfg" << false << "";
    // Being last, -platform has nothing after it to take as its value.
    QTest::newRow("a Qt option without its value")
        << QStringList{"a.rpcfg", "-platform"} << Action::kRefuse << "" << false
        << "Ventrel: falta o valor da opção -platform." + see;
    QTest::newRow("unknown") << QStringList{"-x"} << Action::kRefuse << "" << false
                             << "Ventrel: opção desconhecida: -x." + see;
    // -reverse alone passes in the row of Qt's options above. With a value joined on it is
    // unknown, and the message repeats the whole argument.
    QTest::newRow("joined value on a flag")
        << QStringList{"-reverse=1"} << Action::kRefuse << "" << false
        << "Ventrel: opção desconhecida: -reverse=1." + see;
    QTest::newRow("two files") << QStringList{"a.rpcfg", "b.rpcfg"} << Action::kRefuse << ""
                               << false
                               << "Ventrel: um arquivo de configuração só; foram dados 2." + see;
    // An empty argument is still an argument, so it is refused and not treated like a line with no
    // file.
    QTest::newRow("empty name") << QStringList{""} << Action::kRefuse << "" << false
                                << "Ventrel: o nome do arquivo está vazio." + see;
    QTest::newRow("a file after --")
        << QStringList{"--", "--help"} << Action::kRun << "--help" << false << "";
  }

  void reads() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, file);
    QFETCH(bool, userTools);
    QFETCH(QString, refusal);
    // The reader expects the program name first, as QCoreApplication::arguments() gives it.
    arguments.prepend("Ventrel");
    const ventrel::ui::WindowCommandLine line = ReadWindowCommandLine(arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.file, file);
    QCOMPARE(line.userTools, userTools);
    QCOMPARE(line.refusal, refusal);
  }

  // The real program, with no display of any kind to reach.
  void answersWithoutADisplay_data() {
    // An answer goes to standard output with code 0, a refusal to standard error with code 2. The
    // other stream must stay empty in both cases.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::newRow("help") << QStringList{"--help"} << 0 << ventrel::ui::WindowHelpText() << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << ventrel::ui::WindowHelpText() << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Ventrel 1.5\n"
                             << "";
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << 2 << ""
        << "Ventrel: opção desconhecida: --bogus. Veja Ventrel --help.\n";
    QTest::newRow("two files") << QStringList{"a.rpcfg", "b.rpcfg"} << 2 << ""
                               << "Ventrel: um arquivo de configuração só; foram dados 2. Veja "
                                  "Ventrel --help.\n";
  }

  void answersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QProcess program;
    // Starts from the full environment, so that the program still finds its libraries, and takes
    // out only what would lead Qt to a display or choose a platform for it. A program that needed
    // a display before answering would then not give the expected output.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VENTREL_WINDOW_PROGRAM), arguments);
    // False as well when the program could not be started at all.
    QVERIFY2(program.waitForFinished(120000), "Ventrel did not end within 120 s");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // The streams are compared before the exit code, so a failing row shows what the program
    // printed and not just a number.
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), output);
    QCOMPARE(program.exitCode(), code);
  }

  void helpIsPortugueseAndFitsATerminal() {
    const QString help = ventrel::ui::WindowHelpText();
    QVERIFY(help.startsWith("Uso:\n  Ventrel [OPÇÕES] [ARQUIVO.rpcfg]\n"));
    // Each option has to open its line after two blanks and be followed by a blank. That way "--"
    // needs an entry of its own and is not found inside "--version".
    for (const char* option : {"--user-tools", "-h, --help", "--version", "--"})
      QVERIFY2(help.contains(QStringLiteral("\n  %1 ").arg(QLatin1String(option))), option);
    // At most 79 characters to a line. size() counts UTF-16 units, so an accented letter such as Ç
    // counts once and not as its two UTF-8 bytes.
    for (const QString& line : help.split('\n')) QVERIFY2(line.size() < 80, qPrintable(line));
  }
};

QTEST_MAIN(CommandLineTest)
#include "window_command_line_test.moc"
