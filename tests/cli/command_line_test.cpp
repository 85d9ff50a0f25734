// The command line as a whole: usage errors, help pages and their examples, version, "-" and
// "--", and standard output that fails, is a pipe or is appended to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codec/frames.h"
#include "codec/morse.h"
#include "codec/settings.h"
#include "codec/settingsfile.h"
#include "tests/cli/cli_test.h"
#include "tests/fixtures/examples.h"

namespace ventrel::cli_test {
namespace {

using CliCommandLine = CliTest;

// Runs one wrong command line after another in the same folder. ExpectFailure compares the whole
// of standard error, so each case fixes the exact wording, exit code 2 and an empty standard
// output. The two checks after the loop then cover the side effects of the whole table at once.
TEST_F(CliCommandLine, BadUsage) {
  // The two pointers to help end in a newline and start with a space, so a case appends one
  // straight after its sentence. Mistakes in how the line is put together point to the general
  // page, those about one command to that command's page.
  const std::string help = " Veja ventrel-cli --help.\n";
  const auto helpOf = [](const std::string& command) {
    return " Veja ventrel-cli help " + command + ".\n";
  };
  // Holds the sentence without a pointer to help, so the cases add it themselves. The command list
  // in it is part of the expected text: a new command in the program means a change here.
  const auto unknown = [](const std::string& command) {
    return "Comando desconhecido: " + command +
           ". Os comandos são write, set, read, show, make e help.";
  };
  struct Case {
    Arguments arguments;
    std::string err;
  };
  // Each entry spells out Case because a braced list in a range-for needs elements of one
  // deducible type; the list itself lives until the loop ends. The table also fixes readings that
  // are easy to change by accident: "-1" after --tot counts as an option and not as a number, and
  // "-" after --tools is a folder name, not standard input.
  for (const Case& c : {
           Case{{}, "Falta o comando: write, set, read, show, make ou help." + help},
           Case{{"write"},
                "write: falta o arquivo de configuração ou uma opção de valor; nada foi gravado." +
                    helpOf("write")},
           Case{{"write", "--tools", "."},
                "write: falta o arquivo de configuração ou uma opção de valor; nada foi gravado." +
                    helpOf("write")},
           Case{{"write", "--verify"},
                "write: falta o arquivo de configuração ou uma opção de valor; nada foi gravado." +
                    helpOf("write")},
           Case{{"set"}, "set: falta uma opção de valor; nada foi gravado." + helpOf("set")},
           Case{{"set", "club.rpcfg"}, "Argumento inesperado: club.rpcfg." + help},
           Case{{"set", "--tail", "99"}, "--tail: 99 está fora da faixa de 100 a 1500."},
           Case{{"read", "--save", "-", "--json"},
                "read: --save - e --json escreveriam os dois na saída padrão." + helpOf("read")},
           Case{{"help", "erase"}, unknown("erase") + help},
           Case{{"show", "a.rpcfg", "--", "b.rpcfg"}, "Argumento inesperado: b.rpcfg." + help},
           Case{{"erase"}, unknown("erase") + help},
           Case{{"sho", "x"}, unknown("sho") + help},
           Case{{"-h", "sho"}, unknown("sho") + help},
           // A value that looks like an option is a value left out, not the value.
           Case{{"read", "--save", "--json"}, "--save: falta o valor." + help},
           Case{{"make", "--beacon", "--tail", "100", "-o", "made.rpcfg"},
                "--beacon: falta o valor." + help},
           Case{{"make", "-o", "--beacon", "on"}, "-o: falta o valor." + help},
           Case{{"make", "--output", "-x", "--beacon", "on"}, "--output: falta o valor." + help},
           Case{{"set", "--tot", "-1"}, "--tot: falta o valor." + help},
           Case{{"write", "--tools", "--verify", "club.rpcfg"}, "--tools: falta o valor." + help},
           Case{{"read", "--tools", "-"}, "--tools: a pasta \"-\" não pôde ser aberta."},
           // An empty name is no folder nor file: not the working directory.
           Case{{"write", "--tools", "", "--beacon", "on"},
                "--tools: o nome está vazio." + helpOf("write")},
           Case{{"read", "--tools="}, "--tools: o nome está vazio." + helpOf("read")},
           Case{{"make", "-o", ""}, "-o: o nome está vazio." + helpOf("make")},
           Case{{"read", "--save", ""}, "--save: o nome está vazio." + helpOf("read")},
           Case{{"read", "now", "please"}, "Argumentos inesperados: now please." + help},
           Case{{"show", "--tools", "x", "a.rpcfg"},
                "--tools não é uma opção de show." + helpOf("show")},
           Case{{"write", "--callsign"}, "--callsign: falta o valor." + help},
           Case{{"write", "club.rpcfg", "--beacon", "on"},
                "write: dê um arquivo ou opções de valor, não os dois." + helpOf("write")},
           Case{{"show"}, "show: falta o arquivo de configuração." + helpOf("show")},
           Case{{"make", "--beacon", "on"}, "make: falta -o ARQUIVO." + helpOf("make")},
           Case{{"read", "--json", "--beacon", "on"},
                "--beacon não é uma opção de read." + helpOf("read")},
       }) {
    // The first case has no arguments at all, so arguments[0] may be read only after the empty
    // check.
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
    // Messages that end in a pointer to help already have their newline; the others, such as the
    // one for --tail 99, get it here. Reading back() needs a message that is not empty.
    ExpectFailure(Cli(c.arguments), 2, kProgram + (c.err.back() == '\n' ? c.err : c.err + "\n"));
  }
  // SetUp clears the test's folder and makes no board.txt, so the file's presence would mean that
  // a command got as far as the board tools.
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
  // The commands run in work/, so a relative name taken for an output file, such as made.rpcfg or
  // even "--beacon", would show up here.
  EXPECT_TRUE(fs::is_empty(work_)) << "a file was made";
}

// How the words of a command line are taken: an attached value, even empty, is the value and
// takes no next word; a repeated option, flag or value, counts by its last one. Each case is
// made to standard output and compared with what the plain spelling makes.
TEST_F(CliCommandLine, ArgumentsAreTakenOneWay) {
  // The expected bytes come from the program itself: each pair runs make twice, and what is tested
  // is that two spellings mean the same, not what the bytes are.
  struct Case {
    Arguments given;  // after "make"
    Arguments plain;  // after "make", what it must make alike
  };
  // Each case gives different output if the rule is broken. Should "--callsign=" take the next
  // word, "-o" would become the callsign; should the first --tail win, 900 would stand in place of
  // 1000. The --beacon case compares with no option at all because off is the default. In the -o
  // case the short and the long name count as one option, so the later "-" wins.
  for (const Case& c : {
           Case{{"--callsign=", "-o", "-"}, {"--callsign", "", "-o", "-"}},
           Case{{"--tail", "900", "--tail", "1000", "-o", "-"}, {"--tail", "1000", "-o", "-"}},
           Case{{"--beacon", "on", "--beacon=off", "-o", "-"}, {"-o", "-"}},
           Case{{"-o", "first.rpcfg", "--output=-"}, {"-o", "-"}},
           Case{{"-q", "-q", "--tone=7", "-o", "-"}, {"--tone", "7", "-o", "-"}},
       }) {
    SCOPED_TRACE(c.given[0] + " " + c.given[1]);
    Arguments given{"make"}, plain{"make"};
    given.insert(given.end(), c.given.begin(), c.given.end());
    plain.insert(plain.end(), c.plain.begin(), c.plain.end());
    const testing::ProgramRun expected = Cli(plain);
    // Stops here if the plain spelling itself is refused, since the comparison would then say
    // nothing about the rule.
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ExpectDone(Cli(given), expected.out);
  }
  // Covers the repeated -o in particular: first.rpcfg was overruled by "-" and must not have been
  // created on the way.
  EXPECT_TRUE(fs::is_empty(work_)) << "a file was made";

  // The same rule for a flag outside make: --json given twice still prints one object. A second
  // one after it would make the parser in FromJson throw.
  const std::string file = SavedByWindow(RepeaterSettings{});
  WriteBytes(work_ / "club.rpcfg", file);
  const testing::ProgramRun json = Cli({"show", "--json", "--json", "club.rpcfg"});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(FromJson(json.out), RepeaterSettings{});
}

// A flag is given by its name alone, as getopt_long and git take it: "=value" is refused before
// anything runs, whatever the value, the flag given before the command or after it.
TEST_F(CliCommandLine, AFlagTakesNoValue) {
  // A good file is in place and several cases name working tools, so nothing but the "=value" on
  // the flag gives these commands a reason to fail.
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(RepeaterSettings{}));
  struct Case {
    Arguments arguments;
    std::string flag;
  };
  // The values are mixed on purpose: empty, yes and no words, numbers and nonsense must all give
  // the same message. "--verify=" matters most, because an empty value could pass for the bare
  // flag. The message names the flag without the "=value" part.
  for (const Case& c : {
           Case{{"write", "--verify=0x1", "--tail", "900", "--tools", "../tools"}, "--verify"},
           Case{{"write", "club.rpcfg", "--verify=", "--tools", "../tools"}, "--verify"},
           Case{{"set", "--tail", "900", "--quiet=yes", "--tools", "../tools"}, "--quiet"},
           Case{{"show", "--json=sim", "club.rpcfg"}, "--json"},
           Case{{"show", "--json=no", "club.rpcfg"}, "--json"},
           Case{{"read", "--json=true", "--tools", "../tools"}, "--json"},
           Case{{"--help=talvez"}, "--help"},
           Case{{"show", "--help=1", "club.rpcfg"}, "--help"},
           Case{{"help", "--help=0"}, "--help"},
           Case{{"--version=2"}, "--version"},
           Case{{"--quiet=1", "make", "-o", "-"}, "--quiet"},
       }) {
    SCOPED_TRACE(c.arguments.back());
    ExpectFailure(Cli(c.arguments), 2,
                  kProgram + c.flag + " não aceita valor. Veja ventrel-cli --help.\n");
  }
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
  // One entry is right here: club.rpcfg, which the test wrote itself. A second one would come from
  // a command that ran in spite of the mistake.
  EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator()), 1)
      << "a file was made";
}

// Each mistake named for what it is: an option typed before its command, a word after "--", an
// option's beginning (never taken for it), an option of another command or of none.
TEST_F(CliCommandLine, MistakesAreNamedForWhatTheyAre) {
  // Lets the show cases name a file that exists, so the message cannot be about a missing file.
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(RepeaterSettings{}));
  const std::string help = " Veja ventrel-cli --help.\n";
  const auto helpOf = [](const std::string& command) {
    return " Veja ventrel-cli help " + command + ".\n";
  };
  struct Case {
    Arguments arguments;
    std::string err;
  };
  // For an option typed too early, the word after it decides the message. In "--json show" that
  // word is a command that has the option, so show alone is named with its own help page. In
  // "--tools show" the command lacks the option and the message says so. With no command next, as
  // in "--json" alone or "--save x", the commands that have the option are listed and the general
  // help is given.
  for (const Case& c : {
           Case{{"--json", "show", "club.rpcfg"},
                "--json é uma opção de show; ponha-a depois do comando." + helpOf("show")},
           Case{{"--tail=900", "make", "-o", "x.rpcfg"},
                "--tail é uma opção de make; ponha-a depois do comando." + helpOf("make")},
           Case{{"--json"}, "--json é uma opção de read e show; ponha-a depois do comando." + help},
           Case{{"--save", "x", "show", "club.rpcfg"},
                "--save é uma opção de read; ponha-a depois do comando." + help},
           Case{{"--tools", "show", "club.rpcfg"},
                "--tools não é uma opção de show." + helpOf("show")},
           // After "--" a word is an argument, whatever it looks like.
           Case{{"show", "--json", "--", "club.rpcfg", "--json"},
                "Argumento inesperado: --json." + help},
           Case{{"show", "--", "club.rpcfg", "-q"}, "Argumento inesperado: -q." + help},
           // No abbreviation: the option it begins is named.
           Case{{"make", "--tai", "900", "-o", "-"},
                "--tai não é uma opção de make; você quis dizer --tail?" + helpOf("make")},
           Case{{"make", "--tai=900", "-o", "-"},
                "--tai não é uma opção de make; você quis dizer --tail?" + helpOf("make")},
           Case{{"show", "--js", "club.rpcfg"},
                "--js não é uma opção de show; você quis dizer --json?" + helpOf("show")},
           Case{{"--vers"}, "Opção desconhecida: --vers; você quis dizer --version?" + help},
           Case{{"help", "--he"}, "Opção desconhecida: --he; você quis dizer --help?" + help},
           // The beginning of several options names none.
           Case{{"make", "--t", "900", "-o", "-"}, "--t não é uma opção de make." + helpOf("make")},
           Case{{"help", "--json"}, "--json não é uma opção de help." + help},
           Case{{"make", "-qx", "-o", "-"}, "-x não é uma opção de make." + helpOf("make")},
           Case{{"show", "--version", "club.rpcfg"},
                "--version não é uma opção de show." + helpOf("show")},
       }) {
    // Two cases have a single argument, so the second one is read only where it exists.
    SCOPED_TRACE(c.arguments[0] + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
    // No newline is added here, unlike in BadUsage, because each message in this table ends in one
    // of the pointers to help.
    ExpectFailure(Cli(c.arguments), 2, kProgram + c.err);
  }
  // The single entry is club.rpcfg. Names such as x.rpcfg in the refused make commands must not
  // have become files.
  EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator()), 1)
      << "a file was made";
}

// An option's value is never a word that looks like an option, in every form of the option:
// bundled behind a flag as alone.
TEST_F(CliCommandLine, BundledOptionsFollowTheSameRules) {
  // Four ways to write the same mistake: the short option alone, bundled behind -q, after a
  // separate -q, and the long option. In each the last word is "--tail", which must be refused as
  // a value and not become a file name.
  for (const Arguments& arguments :
       {Arguments{"make", "-o", "--tail"}, Arguments{"make", "-qo", "--tail"},
        Arguments{"make", "-q", "-o", "--tail"}, Arguments{"make", "--output", "--tail"}}) {
    SCOPED_TRACE(arguments[1]);
    // The word before the last is the option as typed, and the message is expected to use that
    // spelling. For "-qo" the option that lacks its value is the o inside the bundle, so the name
    // is "-o" there, too.
    const std::string name = arguments[arguments.size() - 2] == "--output" ? "--output" : "-o";
    ExpectFailure(Cli(arguments), 2,
                  kProgram + name + ": falta o valor. Veja ventrel-cli --help.\n");
  }
  // Had "--tail" been taken as the value, a file of that name would now be in work/.
  EXPECT_TRUE(fs::is_empty(work_)) << "a file was made";
  // The same value attached is the value, as documented: "-qo--x" is "--output=--x".
  ExpectDone(Cli({"make", "-qo-", "--tail", "900"}), Cli({"make", "--tail", "900", "-o", "-"}).out);
}

// With two mistakes, the first one typed is the one reported, whatever their kinds.
TEST_F(CliCommandLine, TheFirstMistakeTypedIsReported) {
  // Most mistakes appear here in both orders, so a parser that looked for unknown options first
  // and checked values later would fail one half of a pair.
  const std::string help = " Veja ventrel-cli --help.\n";
  const auto helpOf = [](const std::string& command) {
    return " Veja ventrel-cli help " + command + ".\n";
  };
  // A range message has no pointer to help, so it brings its own newline; the loop below adds
  // none.
  const std::string range = "--tail: 99 está fora da faixa de 100 a 1500.\n";
  struct Case {
    Arguments arguments;
    std::string err;
  };
  // In "--tail 99 --bogus" the range is reported, in "--bogus --tail 99" the unknown option. The
  // last case joins this with the rule for repeated options: --tail counts by its second use, 99,
  // which stands after --bogus, so --bogus is the first mistake. With 99 checked at the place of
  // the first --tail, the range would be reported instead.
  for (const Case& c : {
           Case{{"make", "--bogus", "-o"}, "--bogus não é uma opção de make." + helpOf("make")},
           Case{{"make", "-o", "--bogus"}, "-o: falta o valor." + help},
           Case{{"make", "--tail", "99", "--bogus", "-o", "-"}, range},
           Case{{"make", "--bogus", "--tail", "99", "-o", "-"},
                "--bogus não é uma opção de make." + helpOf("make")},
           Case{{"read", "now", "--bogus"}, "Argumento inesperado: now." + help},
           Case{{"read", "--bogus", "now"}, "--bogus não é uma opção de read." + helpOf("read")},
           Case{{"--bogus", "erase"}, "Opção desconhecida: --bogus." + help},
           Case{{"--json=1", "show", "--bogus"},
                "--json é uma opção de show; ponha-a depois do comando." + helpOf("show")},
           Case{{"make", "-o", "", "--tail", "99"}, "-o: o nome está vazio." + helpOf("make")},
           Case{{"make", "--tail", "99", "-o", ""}, range},
           Case{{"write", "--verify=1", "--tools", ""}, "--verify não aceita valor." + help},
           Case{{"write", "--tools", "", "--verify=1"},
                "--tools: o nome está vazio." + helpOf("write")},
           // The last of a repeated option counts, where it was typed.
           Case{{"make", "--tail", "900", "--bogus", "--tail", "99", "-o", "-"},
                "--bogus não é uma opção de make." + helpOf("make")},
       }) {
    // Each case here has at least two arguments, which this line relies on.
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    ExpectFailure(Cli(c.arguments), 2, kProgram + c.err);
  }
  // Several of these lines are valid up to the second mistake. An empty folder shows that nothing
  // was carried out before the whole line had been checked.
  EXPECT_TRUE(fs::is_empty(work_)) << "a file was made";
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

#ifndef _WIN32

// What reached the user in English before: the standard library's own texts. A working folder
// deleted under the command is the one a user meets.
TEST_F(CliCommandLine, NoMessageIsInEnglish) {
  // A folder of its own beside work/, so that work/ itself stays in place for the rest of the
  // test.
  const fs::path gone = stage_ / "gone";
  fs::create_directories(gone);
  // The command starts in the test's current folder, so the test enters the folder first and then
  // deletes it. POSIX systems allow this while Windows refuses to remove a folder in use, hence
  // the condition around this test.
  fs::current_path(gone);
  fs::remove(gone);
  // The tools are named in full, so the failure is about the current folder and does not depend on
  // resolving a relative name from a deleted one.
  const std::string tools = tools_.string();
  struct Case {
    Arguments arguments;
    std::string steps;
    // What must follow the system's reason in the parentheses. The reason itself is not compared,
    // as its text belongs to the system.
    std::string after;
  };
  // Ends at the opening parenthesis, where the part that may vary begins.
  const std::string cannot = std::string(kProgram) + "Erro: a pasta atual não pôde ser lida (";
  // The step shows how far each command came: read and set stop while reading, write while
  // writing. Only set ends by saying that nothing was written.
  for (const Case& c :
       {Case{{"read", "--tools", tools}, kReading, ").\n"},
        Case{{"write", "--tail", "900", "--tools", tools}, kWriting, ").\n"},
        Case{{"set", "--tail", "900", "--tools", tools}, kReading, "). Nada foi gravado.\n"}}) {
    SCOPED_TRACE(c.arguments[0]);
    const testing::ProgramRun run = Cli(c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // With the start checked here and the end on the next line, only the system's reason in the
    // middle is left open.
    EXPECT_EQ(run.err.rfind(c.steps + cannot, 0), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with(c.after)) << run.err;
    // The standard library's filesystem exceptions commonly begin their text with these words, so
    // finding them means that what() was printed as it came.
    EXPECT_EQ(run.err.find("filesystem error"), std::string::npos) << run.err;
  }
  fs::current_path(work_);
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

#endif

// An attached value ends at the end of its word even when nothing follows the "=". The error then
// depends on the option: an empty file or folder name is refused as empty, an empty number as not
// a number.
TEST_F(CliCommandLine, EmptyAttachedValuesAreEmpty) {
  const auto helpOf = [](const std::string& command) {
    return " Veja ventrel-cli help " + command + ".\n";
  };
  struct Case {
    Arguments arguments;
    std::string err;
  };
  // In the --callsign case the empty text is a valid value, so the mistake is the next word:
  // PY2ABC was not taken as the callsign and is left over as an argument. An empty "--output=" is
  // reported under "-o", whereas a missing value is reported under the name as typed.
  for (const Case& c : {
           Case{{"read", "--save=", "--json"}, "--save: o nome está vazio." + helpOf("read")},
           Case{{"make", "--output=", "--tail", "900"}, "-o: o nome está vazio." + helpOf("make")},
           Case{{"make", "--callsign=", "PY2ABC", "-o", "-"},
                "Argumento inesperado: PY2ABC. Veja ventrel-cli --help.\n"},
           Case{{"make", "--tail=", "-o", "-"},
                "--tail: \"\" não é um número; use de 100 a 1500.\n"},
           Case{{"write", "--tools=", "--tail", "900"},
                "--tools: o nome está vazio." + helpOf("write")},
       }) {
    SCOPED_TRACE(c.arguments[1]);
    ExpectFailure(Cli(c.arguments), 2, kProgram + c.err);
  }
  EXPECT_TRUE(fs::is_empty(work_)) << "a file was made";
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

// A list entry as people type it; a number is a position from 0 to 8, or a frequency of the
// list, with its unit or without.
TEST_F(CliCommandLine, ListEntriesAsPeopleTypeThem) {
  // Each accepted spelling is compared with the output for the list's own spelling of the entry,
  // so the test needs no knowledge of how the entry is stored.
  struct Case {
    std::string option;
    std::string typed;
    std::string entry;  // as the list spells it
  };
  // The bytes cc 81 are the combining acute accent U+0301, so these words have the accent as a
  // character of its own and must still match the list. The first literal is split in two because
  // a hex escape takes as many hex digits as follow: joined, "\x81" would swallow the d of "dia".
  // In the other word a P follows, which is no hex digit, so it needs no split.
  for (const Case& c : {
           Case{"--speed", "média", "Média"},
           Case{"--speed", "MÉDIA", "Média"},
           Case{"--speed",
                "Me\xcc\x81"
                "dia",
                "Média"},
           Case{"--speed", "super  lenta", "Super Lenta"},
           Case{"--speed", "SUPER RA\xcc\x81PIDA", "Super Rápida"},
           Case{"--tone", "700", "700 Hz"},
           Case{"--tone", "700hz", "700 Hz"},
           Case{"--tone", "700 Hz", "700 Hz"},
           Case{"--tone", "700HZ", "700 Hz"},
           Case{"--tone", "1000", "1.000 Hz"},
           Case{"--tone", "1.200hz", "1.200 Hz"},
           Case{"--tone", "8", "1.200 Hz"},
           Case{"--tone", "0", "400 Hz"},
           Case{"--beep", "bip 9", "Bip 9"},
           Case{"--beep", "SEM BIP", "Sem bip"},
       }) {
    // The list's own spelling must itself be accepted, or there is nothing to compare with; hence
    // the assertion two lines below.
    SCOPED_TRACE(c.option + " " + c.typed);
    const testing::ProgramRun expected = Cli({"make", c.option, c.entry, "-o", "-"});
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ExpectDone(Cli({"make", c.option, c.typed, "-o", "-"}), expected.out);
  }
  // Each value is close to a good one: 9 is one past the last position and no frequency of the
  // list, "5 Hz" puts a unit on a position, 750 lies between two entries, "700 kHz" has another
  // unit and "médi" is only the beginning of an entry.
  for (const Arguments& refused :
       {Arguments{"--tone", "9"}, Arguments{"--tone", "5 Hz"}, Arguments{"--tone", "750"},
        Arguments{"--tone", "700 kHz"}, Arguments{"--speed", "médi"}, Arguments{"--beep", "10"}}) {
    SCOPED_TRACE(refused[1]);
    const testing::ProgramRun run = Cli({"make", refused[0], refused[1], "-o", "-"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 finds the text only at the very start. The rest of the message, which
    // tells what may be used, is left open here.
    EXPECT_EQ(run.err.rfind(kProgram + refused[0] + ": \"" + refused[1] + "\" não é um número", 0),
              0u)
        << run.err;
  }
}

// Each mistake in its own words: an option of another command, a word where the command goes,
// help asked before the command.
TEST_F(CliCommandLine, MessagesNameTheCause) {
  // The file exists, so show has nothing to object to but the option.
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(RepeaterSettings{}));
  ExpectFailure(
      Cli({"show", "--save", "x", "club.rpcfg"}), 2,
      std::string(kProgram) + "--save não é uma opção de show. Veja ventrel-cli help show.\n");
  ExpectFailure(
      Cli({"make", "--verify", "-o", "-"}), 2,
      std::string(kProgram) + "--verify não é uma opção de make. Veja ventrel-cli help make.\n");
  ExpectFailure(Cli({"help", "--bogus"}), 2,
                std::string(kProgram) + "Opção desconhecida: --bogus. Veja ventrel-cli --help.\n");
  // Keeps the message for a plain unknown command as the reference. The check for its wording
  // comes before the comparison, so two equal but wrong messages do not pass.
  const testing::ProgramRun bare = Cli({"bogus"});
  EXPECT_EQ(bare.exitCode, 2);
  EXPECT_NE(bare.err.find("Comando desconhecido: bogus."), std::string::npos) << bare.err;
  // "--" ends the options, not the search for a command: the next word still stands in the
  // command's place and fails in the same words.
  ExpectFailure(Cli({"--", "bogus"}), 2, bare.err);
  // Help asked before the command must give that command's page and not the general one, byte for
  // byte what "show --help" prints.
  const testing::ProgramRun own = Cli({"show", "--help"});
  ExpectDone(Cli({"--help", "show"}), own.out);
  ExpectDone(Cli({"-h", "make"}), Cli({"make", "-h"}).out);
}

#ifndef _WIN32

TEST_F(CliCommandLine, FolderAsStandardInputIsAFolder) {
  // A folder can be opened for reading on these systems and fails at the first read, so the error
  // comes later than for a missing file. The case checks that it is still named as a folder, with
  // exit code 3 for files.
  testing::ProgramStreams streams;
  streams.input = work_;
  ExpectFailure(Cli({"show", "-"}, streams), 3,
                std::string(kProgram) +
                    "entrada padrão: não foi possível ler: é uma pasta (Is a directory).\n");
  // A folder there that takes no new file: not a missing folder.
  const testing::ProgramRun proc = Cli({"make", "-o", "/proc/version"});
  // A file that cannot be written is code 3, not the 2 of wrong usage. The comparison below stops
  // at the parenthesis, after which the system's own reason follows.
  EXPECT_EQ(proc.exitCode, 3);
  EXPECT_EQ(proc.err.rfind(std::string(kProgram) +
                               "/proc/version: não foi possível gravar: a pasta não permite "
                               "criar arquivos (",
                           0),
            0u)
      << proc.err;
}

#endif

// -q leaves out the steps and the notes; warnings and errors are still said, with the program's
// name.
TEST_F(CliCommandLine, QuietSaysOnlyWarningsAndErrors) {
  // "A B" would bring a note about its space, and --verify a second step; with -q neither appears.
  // The two result lines stay, because they belong to standard output.
  ExpectDone(BoardCli({"-q", "write", "--tail", "900", "--verify", "--callsign", "A B"}),
             WrittenAndVerified());
  // -q works after the command and its options as well as before it. The confirmation is expected
  // without --verify: set reads the board back on its own.
  ExpectDone(BoardCli({"set", "--tail", "1000", "--quiet"}), WrittenAndVerified());
  // With --json the data has standard output to itself, so the line about the saved file would go
  // to standard error; -q drops it there.
  const testing::ProgramRun read = BoardCli({"read", "-q", "--json", "--save", "copy.rpcfg"});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(read.err, "") << "the saved message is a note too";
  // The value comes from the set command two runs earlier: the virtual board keeps its state in
  // board.txt from one run to the next.
  EXPECT_EQ(FromJson(read.out).rabichoMs, 1000);

  // A value out of range in a file: its warning stays.
  WriteBytes(work_ / "odd.rpcfg", EncodeBase64Text("0      99" + std::string("52118000800")));
  // The 99 in the record is its interval, above the limit of 60. The file is still shown with exit
  // code 0, and the warning tells which value the window would use.
  const testing::ProgramRun odd = Cli({"show", "-q", "odd.rpcfg"});
  EXPECT_EQ(odd.exitCode, 0) << odd.err;
  EXPECT_EQ(odd.err, std::string(kProgram) +
                         "aviso: Intervalo 99 está fora da faixa de 1 a 60; a janela usa 60.\n");
  // An error must read the same with and without -q. As both sides come from the program, the next
  // line makes sure that they are not both empty or without its name.
  ExpectFailure(Cli({"-q", "show", "missing.rpcfg"}), 3, Cli({"show", "missing.rpcfg"}).err);
  EXPECT_EQ(Cli({"-q", "show", "missing.rpcfg"}).err.rfind(kProgram, 0), 0u);

  // Without -q the steps and the note are said.
  const testing::ProgramRun loud = BoardCli({"write", "--callsign", "A B"});
  // The order counts too: the note about the callsign comes before the writing step, so the user
  // sees it before the board is touched.
  EXPECT_EQ(loud.err, std::string(kProgram) +
                          "nota: Indicativo \"A B\": \" \" não tem código Morse; a placa envia "
                          "uma pausa no lugar.\n" +
                          kWriting);
}

// A reader that goes away (`| head -c1`) ends the output quietly: no line about it, and the
// exit code tells whether the board was written.
TEST_F(CliCommandLine, ReaderThatGoesAwayEndsTheOutputQuietly) {
  // The commands that only show a file need one that is good, so the lost reader is the one thing
  // left to go wrong.
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(RepeaterSettings{}));
  testing::ProgramStreams gone;
  // Sets standard output up as one whose reader has gone; the same setting serves the whole table.
  gone.out = testing::ProgramStreams::Out::kGone;
  struct Case {
    Arguments arguments;
    int exitCode;
    std::string err;
  };
  // The exit code separates two outcomes: 3 when nothing was written to the board, 4 when the
  // board was written but the result could not be told. Standard error holds the steps and nothing
  // about the lost reader; with -q it is empty.
  for (const Case& c : {
           Case{{"show", "--json", "club.rpcfg"}, 3, ""},
           Case{{"--help"}, 3, ""},
           Case{{"make", "-o", "-"}, 3, ""},
           Case{{"read", "--tools", "../tools"}, 3, kReading},
           Case{{"write", "--tail", "900", "--verify", "--tools", "../tools"},
                4,
                Steps({kWriting, kVerifying})},
           Case{{"set", "-q", "--tail", "1000", "--tools", "../tools"}, 4, ""},
       }) {
    SCOPED_TRACE(c.arguments[0]);
    const testing::ProgramRun run = Cli(c.arguments, gone);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
  }
  // The write sets the tail to 900 and the later set changes it to 1000. Finding 1000 on the board
  // shows that set finished its work although nobody read its output.
  RepeaterSettings written;
  written.rabichoMs = 1000;
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(written)) << "the commands ran to their end";
}

// Characters of a UTF-8 line, as a terminal shows them.
std::size_t Columns(const std::string& line) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them and
  // they are not counted. "Média" has six bytes, one of them a continuation byte, and counts as 5.
  return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The command lines of a help page's examples, after the program's name: the last section.
std::vector<std::string> Examples(const std::string& page) {
  std::vector<std::string> lines;
  // Searches from the end, so a mention of the heading earlier in the page would not be taken for
  // the section. The newline in front ties the match to the start of a line.
  const std::size_t at = page.rfind("\nExemplos:\n");
  // An empty result means that the page has no such section. Callers must check for it, as a loop
  // over the result would simply do nothing.
  if (at == std::string::npos) return lines;
  // Includes the indentation, so the heading and any explaining lines between the examples are
  // passed over. What is kept starts with the command: "    ventrel-cli show x" gives "show x".
  const std::string prefix = "    ventrel-cli ";
  // Steps over the newline that is part of the heading's match. From here each line, the last one
  // included, is taken to end in a newline.
  std::size_t start = at + 1;
  while (start < page.size()) {
    const std::size_t end = page.find('\n', start);
    const std::string line = page.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    start = end + 1;
  }
  return lines;
}

// Within 80 columns, ending with examples, no names of the program's insides.
void ExpectPageShape(const std::string& page) {
  std::size_t start = 0;
  while (start < page.size()) {
    const std::size_t end = page.find('\n', start);
    const std::string line = page.substr(start, end - start);
    // An expectation and not an assertion, so one run lists each line that is too long. Counting
    // bytes instead of characters would fail accented lines that fit.
    EXPECT_LE(Columns(line), 80u) << line;
    start = end + 1;
  }
  EXPECT_EQ(page.find("RepeaterSettings"), std::string::npos);
  // The width of a tab depends on the terminal, and Columns would count it as one character.
  EXPECT_EQ(page.find('\t'), std::string::npos);
  const std::size_t examples = page.rfind("\nExemplos:\n");
  // The next line searches from this position, so the helper stops here when there is none. An
  // assertion in a helper leaves the helper alone; the calling test goes on.
  ASSERT_NE(examples, std::string::npos) << page;
  // Sections are set apart by blank lines, so a blank line after the heading would mean that
  // something follows the examples.
  EXPECT_EQ(page.find("\n\n", examples + 1), std::string::npos) << "examples are the last section";
}

// Checks the general page for the texts users rely on, then that the other ways to ask give the
// same bytes, and last that each command's page keeps to its own options. A change of wording in
// the help usually needs a change in these tables.
TEST_F(CliCommandLine, HelpAndVersion) {
  const testing::ProgramRun help = Cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  // The parts are matched exactly, line breaks and indentation included where they have them, so
  // rewrapping the help text can fail this list even when no word changes.
  for (const char* part :
       {"ventrel-cli write ARQUIVO [--verify] [--tools PASTA]",
        "ventrel-cli read [--save ARQUIVO] [--json] [--tools PASTA]",
        "ventrel-cli show ARQUIVO [--json]",
        "ventrel-cli make [opções de valor] -o ARQUIVO",
        "--beacon on|off",
        "--callsign TEXTO",
        "--interval N",
        "--tone N|TEXTO",
        "--speed N|TEXTO",
        "--beep N|TEXTO",
        "--tot N",
        "--rotating on|off",
        "--tail N",
        "--tools PASTA",
        "--json",
        "--version",
        "de 1 a 60",
        "de 0 a 254",
        "de 100 a 1500",
        "\"1.200 Hz\"",
        "\"Super Lenta\"",
        "\"Bip 9\"",
        "Códigos de saída:",
        "  0  concluído.\n",
        "  1  a placa não foi encontrada, ou uma ferramenta falhou ou não pôde ser\n"
        "     iniciada",
        "  2  uso incorreto ou valor fora da faixa",
        "  3  um arquivo não pôde ser lido, gravado ou decodificado",
        "  4  a placa foi gravada, mas a saída padrão ou a de erro não pôde ser escrita",
        "  5  a placa foi gravada, mas a conferência depois de gravar falhou",
        "  -q, --quiet ",
        "vale pela última",
        "Um número de 0 a 8 é a\n                     posição; um número da lista, com Hz ou sem "
        "(400, 400hz,",
        "começa com \"ventrel-cli:\""}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // Full comparison with the page above: asking for help about help, or with help's own flag, must
  // not lead to a different page or an error.
  ExpectDone(Cli({"help"}), help.out);
  ExpectDone(Cli({"help", "help"}), help.out);
  ExpectDone(Cli({"-h"}), help.out);
  ExpectDone(Cli({"help", "-h"}), help.out);
  ExpectDone(Cli({"help", "--help"}), help.out);
  ExpectPageShape(help.out);
  // Each option once.
  for (const char* option : {"  --tools PASTA ", "  --json ", "  --tail N ", "  --verify "}) {
    // The two spaces in front and the space behind match an entry of the option list but not the
    // usage lines, where the same option stands in brackets as "[--tools PASTA]".
    const std::size_t first = help.out.find(option);
    EXPECT_NE(first, std::string::npos) << option;
    EXPECT_EQ(help.out.find(option, first + 1), std::string::npos) << option;
  }
  for (const char* part : {"ventrel-cli set [opções de valor]", "--verify", "help [COMANDO]"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;

  // Each command's own page: its usage and options, not the others'.
  struct Page {
    // The command the page belongs to, then texts that must be on its page and texts that must
    // not. The second list catches a page that merely prints the general help.
    std::string command;
    std::vector<std::string> has;
    std::vector<std::string> lacks;
  };
  // Some absences tell of behaviour: set has no --verify, because it reads the board back in any
  // case, and show and make have no --tools, because they do not use the board.
  for (const Page& page : {
           Page{"write",
                {"ventrel-cli write ARQUIVO [--verify] [--tools PASTA]",
                 "ventrel-cli write [opções de valor] [--verify] [--tools PASTA]", "--verify",
                 "--tail N", "Códigos de saída:", "  4  a placa foi gravada",
                 "  5  a placa foi gravada", "  -q, --quiet "},
                {"ventrel-cli read", "--json", "-o ARQUIVO"}},
           Page{"set",
                {"ventrel-cli set [opções de valor] [--tools PASTA]", "--beacon on|off",
                 "--tools PASTA"},
                {"ventrel-cli write", "--verify", "--json"}},
           Page{"read",
                {"ventrel-cli read [--save ARQUIVO] [--json] [--tools PASTA]", "--save", "--json",
                 "beaconAtivo"},
                {"--tail N", "ventrel-cli show"}},
           Page{"show", {"ventrel-cli show ARQUIVO [--json]", "--json"}, {"--tools"}},
           Page{"make",
                {"ventrel-cli make [opções de valor] -o ARQUIVO", "-o, --output ARQUIVO",
                 "--callsign TEXTO"},
                {"--tools", "--json"}},
       }) {
    SCOPED_TRACE(page.command);
    const testing::ProgramRun own = Cli({page.command, "--help"});
    EXPECT_EQ(own.exitCode, 0);
    EXPECT_EQ(own.err, "");
    for (const std::string& part : page.has)
      EXPECT_NE(own.out.find(part), std::string::npos) << part;
    for (const std::string& part : page.lacks)
      EXPECT_EQ(own.out.find(part), std::string::npos) << part;
    // The page is the same whether it is asked for by "help" and the name, or by --help or -h
    // after the command.
    ExpectDone(Cli({"help", page.command}), own.out);
    ExpectDone(Cli({page.command, "-h"}), own.out);
    ExpectPageShape(own.out);
    // HelpExamplesWork runs whatever it finds, so a page without examples has to be caught here.
    EXPECT_FALSE(Examples(own.out).empty()) << own.out;
  }
  EXPECT_FALSE(fs::exists(stateFile_)) << "help reached the board";
  ExpectDone(Cli({"--version"}), std::string("ventrel-cli ") + VENTREL_VERSION + "\n");
}

// Words apart on spaces, but inside double quotes, as a shell takes an example; none for an
// unclosed quote.
Arguments ShellWords(const std::string& line) {
  // For example, --tone "700 Hz" -o x gives the four words --tone, 700 Hz, -o and x. Only spaces
  // and double quotes are special; backslashes and single quotes are kept as ordinary characters.
  Arguments words;
  std::string word;
  // inWord tells an empty quoted word from no word at all: "" adds an empty argument, while
  // several spaces in a row add nothing.
  bool quoted = false, inWord = false;
  for (const char c : line) {
    if (c == '"') {
      // The quote switches the mode and is not copied, so quotes in the middle of a word join its
      // parts as in a shell.
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The caller asserts that the result is not empty, so an example with an unclosed quote fails
  // there instead of running with wrong words.
  if (quoted) return {};
  // The last word has no space after it to end it.
  if (inWord) words.push_back(word);
  return words;
}

// Every example of every help page is a command that works, run as written, in an order that
// makes the files the later ones use.
TEST_F(CliCommandLine, HelpExamplesWork) {
  // The examples run as they are printed, without a --tools added by the test. The tools are
  // therefore copied both into work/ itself and into a folder named placa beside it.
  const fs::path otherTools = stage_ / "placa";
  fs::create_directories(otherTools);
  for (const fs::directory_entry& tool : fs::directory_iterator(tools_)) {
    fs::copy_file(tool.path(), otherTools / tool.path().filename());
    fs::copy_file(tool.path(), work_ / tool.path().filename());
  }
  // Counts the examples that ran, as the loops below would also pass if no example were found.
  std::size_t ran = 0;
  // This order is part of the test: the files that make leaves in work/ are there for the later
  // commands, and read comes after the commands that write the board.
  for (const char* command : {"make", "show", "write", "set", "read"}) {
    const testing::ProgramRun help = Cli({"help", command});
    for (const std::string& example : Examples(help.out)) {
      SCOPED_TRACE(example);
      const Arguments arguments = ShellWords(example);
      // Guards front() on the next line, and catches an example whose quotes do not close.
      ASSERT_FALSE(arguments.empty());
      ASSERT_EQ(arguments.front(), command);
      const testing::ProgramRun run = Cli(arguments);
      EXPECT_EQ(run.exitCode, 0) << run.err;
      // Beyond the exit code, output is checked only where its form is known: JSON must parse and
      // have the expected keys in their order.
      if (std::find(arguments.begin(), arguments.end(), "--json") != arguments.end()) {
        EXPECT_NO_THROW(FromJson(run.out)) << run.out;
      }
      ++ran;
    }
  }
  EXPECT_GE(ran, 5u) << "each command has examples";
  // These names come from the help texts. Renaming a file in an example means changing it here as
  // well.
  EXPECT_TRUE(fs::exists(work_ / "lenta.rpcfg"));
  EXPECT_TRUE(fs::exists(work_ / "copia.rpcfg"));
}

// Takes one set of values all the way round: made to standard output, shown and written from
// standard input, then read back from the board to standard output as the same text.
TEST_F(CliCommandLine, DashIsStandardInputAndOutput) {
  // Compared as a whole, so it also shows that the output ends without a newline and has no saved
  // message mixed in.
  const std::string example = "MUFCMUNERTEwNTIxMTgwMDA4MDA=";
  ExpectDone(Cli({"make", "-o", "-", "--beacon", "on", "--callsign", "AB1CDE"}), example);
  EXPECT_FALSE(fs::exists(work_ / "-"));

  const fs::path input = stage_ / "input.rpcfg";
  // The added line ending, as an editor or a Windows shell may leave, must not keep the text from
  // being read.
  WriteBytes(input, example + "\r\n");
  testing::ProgramStreams fromFile;
  fromFile.input = input;
  const testing::ProgramRun shown = Cli({"show", "--json", "-"}, fromFile);
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(FromJson(shown.out), Settings(true, "AB1CDE", 10, 5, 2, 1, 180, false, 800));

  // Calls Cli with its own --tools because BoardCli has no parameter for the streams.
  ExpectDone(Cli({"write", "-", "--tools", "../tools"}, fromFile), kWritten, kWriting);
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(Settings(true, "AB1CDE", 10, 5, 2, 1, 180, false, 800)));

  // The saved text is the one the test began with, so nothing was lost on the way through the
  // board's frame. The step goes to standard error and leaves standard output to the file alone.
  ExpectDone(BoardCli({"read", "--save", "-"}), example, kReading);
  EXPECT_FALSE(fs::exists(work_ / "-"));

  // After "--" a name that starts with "-" is a file.
  WriteBytes(work_ / "-lead.rpcfg", example);
  // Without the "--" the name would be read as a group of short options.
  ExpectDone(Cli({"show", "--", "-lead.rpcfg"}),
             "Ativado: sim\n"
             "Indicativo: AB1CDE\n"
             "Intervalo: 10 minutos\n"
             "Tonalidade CW: 900 Hz\n"
             "Velocidade de Cadência do CW: Média\n"
             "Bip: Bip 1\n"
             "Tempo Max de Transmissão: 180 segundos\n"
             "Ativar Bip Rotativo - Trocar Automaticamente: não\n"
             "Rabicho: 800 milissegundos\n");
  ExpectDone(Cli({"make", "--tail", "900", "-o", "-"}), "MCAgICAgIDEwNTIxMTgwMDA5MDA=");
}

// `{ echo header; ventrel-cli make -o log.txt; } >> log.txt`: a name for what standard output
// already writes to is standard output, as "-" is: the file's bytes alone, appended where the
// stream appends, and the file the shell opened is the file that holds them.
TEST_F(CliCommandLine, SavingToWhatStandardOutputWritesToAppendsToIt) {
  const std::string bytes = SavedByWindow(RepeaterSettings{});
  // The file in which the runner captures standard output. Naming it after -o therefore names the
  // very file the command's output already goes to.
  const fs::path log = capture_ / "stdout";
  std::vector<std::string> names = {log.string()};
#ifndef _WIN32
  // Names through which Linux reaches a process's own standard output. They must be recognised as
  // the same file although their text differs from its path.
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) names.push_back(name);
#endif
  testing::ProgramStreams appending;
  // Keeps the runner from starting with an empty file, so the header written before each run is
  // there when the command starts.
  appending.append = true;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    WriteBytes(log, "header\n");
    // Standard error is emptied by hand before each run, or the steps of an earlier run would
    // still stand in it and fail the comparison.
    WriteBytes(capture_ / "stderr", "");
    // The header must survive: writing from the start of the file would lose it, and putting a new
    // file in its place would leave the open stream on the old one.
    ExpectDone(Cli({"make", "-o", name}, appending), "header\n" + bytes);

    WriteBytes(log, "header\n");
    WriteBytes(capture_ / "stderr", "");
    ExpectDone(Cli({"read", "--save", name, "--tools", "../tools"}, appending), "header\n" + bytes,
               kReading);

    WriteBytes(log, "header\n");
    WriteBytes(capture_ / "stderr", "");
    const testing::ProgramRun json =
        Cli({"read", "--json", "--save", name, "--tools", "../tools"}, appending);
    // The same conflict as with "--save -", though here it can be seen only by finding out which
    // file the name leads to. It is refused before anything is written, so the header is still
    // alone.
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_EQ(json.out, "header\n");
    EXPECT_EQ(json.err.rfind("ventrel-cli: read: --save " + name +
                                 " e --json escreveriam os dois na saída "
                                 "padrão.",
                             0),
              0u)
        << json.err;
  }
  // A save that goes through a temporary file would leave it beside the target if it failed to
  // clean up, and that is this folder.
  std::vector<std::string> captured;
  for (const auto& entry : fs::directory_iterator(capture_))
    captured.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(captured.begin(), captured.end());
  EXPECT_EQ(captured, (std::vector<std::string>{"stderr", "stdout"}))
      << "a temporary file was left";
}

// A script that redirects output to a full disk, or runs with standard output closed, learns it.
TEST_F(CliCommandLine, OutputThatCannotBeWrittenFails) {
  // The show cases need a good file, so that the output is the one thing that fails.
  WriteBytes(work_ / "club.rpcfg", SavedByWindow(RepeaterSettings{}));
  std::vector<testing::ProgramStreams::Out> outs = {testing::ProgramStreams::Out::kClosed};
#ifndef _WIN32
  // The full output is tried only outside Windows, the closed one everywhere.
  outs.push_back(testing::ProgramStreams::Out::kFull);
#endif
  for (const testing::ProgramStreams::Out out : outs) {
    testing::ProgramStreams streams;
    streams.out = out;
    struct Case {
      Arguments arguments;
      int exitCode;       // 3: nothing was changed; 4: the board was written
      std::string steps;  // told on standard error before the output fails
      // What standard error must hold after the message about the failed output. It comes last and
      // has a default, so the cases without it can leave it out.
      std::string after = "";
    };
    // In the set case the failure falls between two steps: the line about the written settings
    // cannot be printed, the error is told, and the command still goes on to read the board back.
    for (const Case& c :
         {Case{{"show", "club.rpcfg"}, 3, ""}, Case{{"show", "--json", "club.rpcfg"}, 3, ""},
          Case{{"--help"}, 3, ""}, Case{{"help", "write"}, 3, ""}, Case{{"--version"}, 3, ""},
          Case{{"make", "-o", "-"}, 3, ""},
          Case{{"read", "--json", "--tools", "../tools"}, 3, kReading},
          // The board took it; the line that says so could not be written.
          Case{{"write", "--tail", "900", "--tools", "../tools"}, 4, kWriting},
          Case{{"set", "--tail", "900", "--tools", "../tools"},
               4,
               Steps({kReading, kWriting}),
               kVerifying}}) {
      SCOPED_TRACE(c.arguments[0] +
                   (out == testing::ProgramStreams::Out::kFull ? " full" : " closed"));
      const testing::ProgramRun run = Cli(c.arguments, streams);
      EXPECT_EQ(run.exitCode, c.exitCode);
      ASSERT_EQ(run.err.substr(0, c.steps.size()), c.steps);
      // The subtraction that cuts out the middle is unsigned and would wrap if the two expected
      // parts were longer than the text, so this must be an assertion.
      ASSERT_GE(run.err.size(), c.steps.size() + c.after.size());
      EXPECT_EQ(run.err.substr(run.err.size() - c.after.size()), c.after);
      // What is left once the known steps before and after are cut off: the message about the
      // output.
      const std::string line =
          run.err.substr(c.steps.size(), run.err.size() - c.steps.size() - c.after.size());
      const std::string prefix = "ventrel-cli: Não foi possível escrever na saída padrão: ";
      EXPECT_EQ(line.rfind(prefix, 0), 0u) << run.err;
      // The first newline must be the last character, so there is exactly one line. An empty text
      // would pass this comparison, as both sides would be npos, but the check above it fails
      // then.
      EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    }
  }
  // Exit code 4 claims that the board was written; its frame confirms it.
  RepeaterSettings written;
  written.rabichoMs = 900;
  EXPECT_EQ(BoardFrame(), BuildWriteFrame(written));
}

// Through a pipe, as through a file, the output is the same UTF-8 bytes.
TEST_F(CliCommandLine, PipedOutputIsTheSameUtf8AsAFile) {
  // Values unlike the defaults, so an output made from defaults by mistake would not match. Speed
  // 3 is shown as "Lenta".
  WriteBytes(work_ / "club.rpcfg",
             SavedByWindow(Settings(true, "PY2XYZ", 15, 3, 3, 7, 0, true, 900)));
  testing::ProgramStreams piped;
  piped.out = testing::ProgramStreams::Out::kPipe;
  struct Case {
    Arguments arguments;
    std::string part;  // accented where the output has accents
  };
  for (const Case& c : {Case{{"--help"}, "Códigos de saída"},
                        Case{{"show", "club.rpcfg"}, "Velocidade de Cadência do CW: Lenta\n"},
                        Case{{"show", "--json", "club.rpcfg"}, "\"indicativo\": \"PY2XYZ\""}}) {
    SCOPED_TRACE(c.part);
    // The run captured in a file is the reference for the run through the pipe. Comparing the two
    // alone would not notice output that is wrong in both, hence the expected part at the end of
    // the loop.
    const testing::ProgramRun file = Cli(c.arguments);
    const testing::ProgramRun pipe = Cli(c.arguments, piped);
    EXPECT_EQ(pipe.exitCode, 0) << pipe.err;
    EXPECT_EQ(pipe.out, file.out);
    EXPECT_NE(pipe.out.find(c.part), std::string::npos) << pipe.out;
  }
  const testing::ProgramRun json = Cli({"show", "--json", "club.rpcfg"}, piped);
  // The JSON is also read back value by value, which checks the fields that the short expected
  // part leaves out.
  EXPECT_EQ(FromJson(json.out), Settings(true, "PY2XYZ", 15, 3, 3, 7, 0, true, 900));
}

#ifndef _WIN32

// Standard output as a pipe: /dev/stdout leads to the pipe, which takes the file alone.
TEST_F(CliCommandLine, SavingToStandardOutputThroughAPipe) {
  const std::string bytes = SavedByWindow(RepeaterSettings{});
  testing::ProgramStreams piped;
  piped.out = testing::ProgramStreams::Out::kPipe;
  // Exact bytes and an empty standard error: no line about a saved file may appear on either
  // stream.
  ExpectDone(Cli({"make", "-o", "/dev/stdout"}, piped), bytes);
  // A board that no command has written yet gives the default settings, so the same bytes are
  // expected from read. Its step goes to standard error and stays out of the pipe.
  ExpectDone(Cli({"read", "--save", "/dev/stdout", "--tools", "../tools"}, piped), bytes, kReading);
}

#endif

}  // namespace
}  // namespace ventrel::cli_test
