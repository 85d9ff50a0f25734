// The command lines the companion tools receive, proved with copies of the helper that carry the
// tools' names and print what they were given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/runner.h"
#include "link/tools.h"
#include "tests/link/support.h"

namespace ventrel {
namespace {

std::string QuotedFrame() {
  // 51 bytes: "}", the beacon flag, the 36-byte Morse field, then the numbers.
  std::string morse = "-.-- . -. - .-. . .-..";
  morse.resize(36, ' ');
  const std::string frame = "}1" + morse + "0101510202018";
  return "\"" + frame + "\"";
}

struct Call {
  ToolRequest request;
  std::string expectedLine;
};

TEST(ToolCalls, CommandLinesSeenByTheTools) {
  const std::string frame = QuotedFrame();
  ASSERT_EQ(frame.size(), 53u);
  const Call calls[] = {
      {{"send.exe", {frame}}, "send.exe " + frame},
      {{"send.exe", {"!"}}, "send.exe !"},
      {{"receive.exe", {}}, "receive.exe"},
  };
  for (const Call& call : calls) {
    const std::string line = BuildToolCommandLine(call.request.executable, call.request.arguments);
    EXPECT_EQ(line, call.expectedLine);
    const RunResult r = RunAndCapture(call.request);
    EXPECT_TRUE(r.started) << line;
    EXPECT_EQ(r.output, linktest::SeenCommandLine(call.expectedLine));
  }
  EXPECT_EQ(BuildToolCommandLine("send.exe", {frame}).size(), 62u);
}

TEST(ToolCalls, KillCommandArgumentIsQuotedAsOne) {
  // The kill command's shape, run by a copy named cmd.exe in a folder whose name has a space.
  const std::string cmd = linktest::InDirectory(
      linktest::InDirectory(linktest::OwnDirectory(), "with space"), "cmd.exe");
  const ToolRequest request{cmd, {"/c taskkill /f /im receive.exe"}};
  const std::string line = BuildToolCommandLine(request.executable, request.arguments);
  EXPECT_EQ(line, "\"" + cmd + "\" \"/c taskkill /f /im receive.exe\"");
  const RunResult r = RunAndCapture(request);
  EXPECT_TRUE(r.started) << r.startFailure;
  EXPECT_EQ(r.output, linktest::SeenCommandLine(line));
}

}  // namespace
}  // namespace ventrel
