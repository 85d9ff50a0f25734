// show: a settings file's values, and the files and input it refuses.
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

using CliShow = CliTest;

TEST_F(CliShow, CorruptFilesAreRefusedAndTheBoardIsNotReached) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"empty", "", "bad.rpcfg: arquivo vazio.\n"},
      {"only blanks", " \r\n\t", "bad.rpcfg: arquivo vazio.\n"},
      {"no Base64", "%%%%", "bad.rpcfg: não é um arquivo de configuração: não há texto Base64.\n"},
      {"short", "MCAgICAgIDEwNTIxMTgwMDA4MDA",
       "bad.rpcfg: não é um arquivo de configuração: o registro tem 18 bytes, 20 esperados.\n"},
      {"bad field", EncodeBase64Text("0      1A52118000800"),
       "bad.rpcfg: campo Intervalo inválido: \"1A\" não é um número.\n"},
      {"bad tail", EncodeBase64Text("0      10521180000x0"),
       "bad.rpcfg: campo Rabicho inválido: \"00x0\" não é um número.\n"},
      // Plain text decodes to bytes that are no digits; they are shown escaped, never raw.
      {"text", "the quick brown fox jumps over the lazy dog",
       "bad.rpcfg: campo Intervalo inválido: \"\\xba0\" não é um número.\n"},
      {"too large", std::string(1024 * 1024 + 1, 'A'),
       "bad.rpcfg: não é um arquivo de configuração: tem mais de 1 MiB.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(work_ / "bad.rpcfg", c.bytes);
    ExpectFailure(Cli({"show", "bad.rpcfg"}), 3, kProgram + c.err);
    ExpectFailure(Cli({"show", "--json", "bad.rpcfg"}), 3, kProgram + c.err);
    ExpectFailure(BoardCli({"write", "bad.rpcfg"}), 3, kProgram + c.err);
  }
  for (const Arguments& arguments :
       {Arguments{"show", "missing.rpcfg"}, Arguments{"write", "missing.rpcfg"}}) {
    const testing::ProgramRun run = Cli(arguments);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(
                  "ventrel-cli: missing.rpcfg: não foi possível ler: arquivo não encontrado (", 0),
              0u)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

TEST_F(CliShow, EmptyStandardInputIsRefused) {
  ExpectFailure(BoardCli({"write", "-"}), 3, "ventrel-cli: entrada padrão: arquivo vazio.\n");
  ExpectFailure(Cli({"show", "-"}), 3, "ventrel-cli: entrada padrão: arquivo vazio.\n");
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

TEST_F(CliShow, ControlBytesAreShownEscaped) {
  // A callsign with a terminal escape, a bell and a C1 control (Latin-1 CSI).
  WriteBytes(work_ / "esc.rpcfg",
             EncodeBase64Text("0\x1b[2J\x07\x9b" + std::string(examples::kDefaultValueFields)));
  const testing::ProgramRun text = Cli({"show", "esc.rpcfg"});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_NE(text.out.find("Indicativo: \\x1b[2J\\x07\\u009b\n"), std::string::npos) << text.out;
  const testing::ProgramRun json = Cli({"show", "--json", "esc.rpcfg"});
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_NE(json.out.find("\"\\u001b[2J\\u0007\\u009b\""), std::string::npos) << json.out;
  EXPECT_EQ(FromJson(json.out).indicativo, "\x1b[2J\x07\xc2\x9b");

  for (const testing::ProgramRun& run :
       {Cli({"show", "bad\x1b]0;x\x07.rpcfg"}), Cli({"show", "\x01\x7f"}), Cli({"help", "\x1b[2J"}),
        Cli({"show", "a.rpcfg", "\x1b[2J"})}) {
    for (const char c : run.err)
      EXPECT_FALSE((c >= 0 && c < 0x20 && c != '\n') || c == 0x7f) << run.err;
    EXPECT_NE(run.err.find("\\x"), std::string::npos) << run.err;
  }

  vb::BoardState state = vb::FactoryState();
  std::string reply = BuildWriteFrame(RepeaterSettings{});
  reply[40] = '\x1b';
  state.reply = reply;
  WriteState(state);
  ExpectFailure(
      BoardCli({"read"}), 1,
      kReading + std::string(kProgram) +
          std::string("Resposta da placa: campo Tonalidade CW inválido: \"\\x1b\" não é um "
                      "número.\n"));
}

// The four characters "\x1b" typed in a callsign and the byte ESC never show alike, in a value,
// in a note and in a file's name; the JSON holds each as it is.
TEST_F(CliShow, TypedEscapesAreNotTakenForEscapedBytes) {
  struct Case {
    std::string callsign;  // the six bytes of the file's field
    std::string shown;
  };
  for (const Case& c : {Case{"\\x1bAB", "\\\\x1bAB"},
                        Case{"\x1b"
                             "AB   ",
                             "\\x1bAB"},
                        Case{"A\\B   ", "A\\\\B"}}) {
    SCOPED_TRACE(c.shown);
    WriteBytes(work_ / "call.rpcfg",
               EncodeBase64Text("0" + c.callsign + std::string(examples::kDefaultValueFields)));
    const testing::ProgramRun text = Cli({"show", "call.rpcfg"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("\nIndicativo: " + c.shown + "\n"), std::string::npos) << text.out;
    const testing::ProgramRun json = Cli({"show", "--json", "call.rpcfg"});
    EXPECT_EQ(FromJson(json.out).indicativo, c.callsign.substr(0, c.callsign.find(' ')));
  }
  // The note on characters without Morse code names the callsign the same way.
  const testing::ProgramRun made = Cli({"make", "--callsign", "A\\x1b", "-o", "-"});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.err, std::string(kProgram) +
                          "nota: Indicativo \"A\\\\x1b\": \"\\\\\" não tem código Morse; a "
                          "placa envia uma pausa no lugar.\n");
#ifndef _WIN32
  // A file name, as ls -b shows it.
  const testing::ProgramRun named = Cli({"show", "a\\x1b.rpcfg"});
  EXPECT_EQ(named.exitCode, 3);
  EXPECT_EQ(named.err.rfind(std::string(kProgram) +
                                "a\\\\x1b.rpcfg: não foi possível ler: arquivo não encontrado (",
                            0),
            0u)
      << named.err;
#endif
}

// Characters that reverse or hide text on a terminal, from a file, a name and the board.
TEST_F(CliShow, InvisibleCharactersAreShownEscaped) {
  const std::string override = "\xe2\x80\xae";  // U+202E, right-to-left override
  // A file's callsign bytes are Latin-1: U+202E's bytes are three characters there, one a C1
  // control; 0xAD is the soft hyphen.
  WriteBytes(work_ / "rtl.rpcfg", EncodeBase64Text("0PY" + override + "\xad" +
                                                   std::string(examples::kDefaultValueFields)));
  const testing::ProgramRun text = Cli({"show", "rtl.rpcfg"});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("Indicativo: PY\xc3\xa2\\u0080\xc2\xae\\u00ad\n"), std::string::npos)
      << text.out;
  const testing::ProgramRun json = Cli({"show", "--json", "rtl.rpcfg"});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"PY\xc3\xa2\\u0080\xc2\xae\\u00ad\""), std::string::npos) << json.out;
  EXPECT_EQ(FromJson(json.out).indicativo, "PY\xc3\xa2\xc2\x80\xc2\xae\xc2\xad");

  const testing::ProgramRun named = Cli({"show", "txt." + override + "cfgpr.rpcfg"});
  EXPECT_EQ(named.exitCode, 3);
  EXPECT_EQ(named.err.rfind("ventrel-cli: txt.\\u202ecfgpr.rpcfg: ", 0), 0u) << named.err;
  EXPECT_EQ(named.err.find(override), std::string::npos) << named.err;

  // The board's reply with U+202E in place of the time-out's three digits.
  vb::BoardState state = vb::FactoryState();
  std::string reply = BuildWriteFrame(RepeaterSettings{});
  reply.replace(43, 3, override);
  state.reply = reply;
  WriteState(state);
  ExpectFailure(BoardCli({"read"}), 1,
                kReading + std::string(kProgram) +
                    std::string("Resposta da placa: campo Tempo Max de Transmissão "
                                "inválido: \"\\u202e\" não é um número.\n"));
}

TEST_F(CliShow, EndlessInputIsRefusedAtTheBound) {
  const fs::path big = stage_ / "big";
  WriteBytes(big, std::string(1024 * 1024 + 1, 'A'));
  testing::ProgramStreams streams;
  streams.input = big;
  ExpectFailure(
      Cli({"show", "-"}, streams), 3,
      "ventrel-cli: entrada padrão: não é um arquivo de configuração: tem mais de 1 MiB.\n");
#ifndef _WIN32
  ExpectFailure(Cli({"show", "/dev/zero"}), 3,
                "ventrel-cli: /dev/zero: não é um arquivo de configuração: tem mais de 1 MiB.\n");
  streams.input = "/dev/zero";
  ExpectFailure(
      Cli({"write", "-", "--tools", "../tools"}, streams), 3,
      "ventrel-cli: entrada padrão: não é um arquivo de configuração: tem mais de 1 MiB.\n");
#endif
  EXPECT_FALSE(fs::exists(stateFile_)) << "the board was reached";
}

}  // namespace
}  // namespace ventrel::cli_test
