// The command line's ranges, lists, defaults and captions are the window's: read from the window's
// own form file, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "codec/settings.h"
#include "codec/values.h"

namespace ventrel {
namespace {

// Reads the whole form as raw bytes. A file that cannot be opened gives an empty string rather
// than an error, which the fixture's SetUp turns into a failure.
std::string FormText() {
  std::ifstream in(VENTREL_MAIN_WINDOW_FORM, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The element of one widget, from its opening tag to the first closing tag after it; the widgets
// looked at here hold no other widget.
std::string Widget(const std::string& form, const std::string& name) {
  // Both quotes are part of the search, so "Label1" would not match inside "Label11". The first
  // match in the form wins, and the text returned starts at the name attribute. A name that is not
  // there gives an empty string.
  const std::size_t start = form.find("name=\"" + name + "\"");
  if (start == std::string::npos) return {};
  const std::size_t end = form.find("</widget>", start);
  return form.substr(start, end - start);
}

// The list's entries: the text of each <item>, not the widget's other string properties.
std::vector<std::string> Entries(const std::string& widget) {
  std::vector<std::string> texts;
  const std::string item = "<item>", open = "<string>", close = "</string>";
  // Each search resumes one byte after the last <item>. An entry needs a <string> of its own,
  // because the search for it does not stop at </item>.
  for (std::size_t at = widget.find(item); at != std::string::npos;
       at = widget.find(item, at + 1)) {
    const std::size_t first = widget.find(open, at) + open.size();
    texts.push_back(widget.substr(first, widget.find(close, first) - first));
  }
  return texts;
}

// The string of one property (the caption is "text"); empty when the widget has none.
std::string StringProperty(const std::string& widget, const std::string& property) {
  // The text comes back as it stands in the XML, with entities left undecoded.
  const std::size_t at = widget.find("<property name=\"" + property + "\">");
  if (at == std::string::npos) return {};
  const std::string open = "<string>", close = "</string>";
  const std::size_t first = widget.find(open, at) + open.size();
  return widget.substr(first, widget.find(close, first) - first);
}

// Returns -1 when the property is missing, and so also for an empty widget text; none of the
// limits or defaults compared here is negative, so a missing property fails the test. The 8 is the
// length of "<number>".
int Number(const std::string& widget, const std::string& property) {
  const std::size_t at = widget.find("<property name=\"" + property + "\">");
  if (at == std::string::npos) return -1;
  const std::size_t first = widget.find("<number>", at) + 8;
  return std::stoi(widget.substr(first, widget.find("</number>", first) - first));
}

// GoogleTest builds a new fixture for each test, so the form is read before SetUp runs; the fatal
// assertion there keeps the test body from running on an empty form.
class WindowForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(form_.empty()) << "no form at " << VENTREL_MAIN_WINDOW_FORM;
  }
  std::string form_ = FormText();
};

TEST_F(WindowForm, ListsHoldTheSameEntriesAndDefaults) {
  const RepeaterSettings defaults;
  struct Case {
    const char* list;
    std::span<const std::string_view> entries;
    int defaultIndex;
  };
  for (const Case& c : {Case{"cmbTonalidadeCW", kToneValue.entries, defaults.tonalidadeCW},
                        Case{"cmbVelocidadeCW", kSpeedValue.entries, defaults.velocidadeCW},
                        Case{"cmbBeep", kBeepValue.entries, defaults.beep}}) {
    const std::string widget = Widget(form_, c.list);
    ASSERT_FALSE(widget.empty()) << c.list;
    // Order counts as well as content: a list setting is stored as an index, so two swapped
    // entries would change the meaning of a saved value.
    EXPECT_EQ(Entries(widget), std::vector<std::string>(c.entries.begin(), c.entries.end()))
        << c.list;
    EXPECT_EQ(Number(widget, "currentIndex"), c.defaultIndex) << c.list;
  }
}

TEST_F(WindowForm, UpDownsHoldTheSameRangesAndDefaults) {
  const RepeaterSettings defaults;
  struct Case {
    const char* upDown;
    NumberRange range;
    int position;
  };
  for (const Case& c : {Case{"intervalo", kIntervalValue.range, defaults.intervaloMin},
                        Case{"TOT", kTimeOutValue.range, defaults.totSeg},
                        Case{"rabicho", kTailValue.range, defaults.rabichoMs}}) {
    // A widget that is not found needs no check of its own here: its text is empty, Number gives
    // -1 and the comparisons below fail.
    const std::string widget = Widget(form_, c.upDown);
    EXPECT_EQ(Number(widget, "minimum"), c.range.minimum) << c.upDown;
    EXPECT_EQ(Number(widget, "maximum"), c.range.maximum) << c.upDown;
    EXPECT_EQ(Number(widget, "position"), c.position) << c.upDown;
  }
  EXPECT_EQ(Number(Widget(form_, "edtIndicativo"), "maxLength"),
            static_cast<int>(kCallsignValue.maxLength));
}

TEST_F(WindowForm, CaptionsAreTheWindows) {
  // Units and the time-out's note stand in labels of their own, apart from the caption, so one
  // setting can take up to three rows.
  const std::pair<const char*, std::string_view> captions[] = {
      {"chkBeaconAtivo", kBeaconValue.caption}, {"edtIndicativoLabel", kCallsignValue.caption},
      {"kk", kIntervalValue.caption},           {"Label3", kToneValue.caption},
      {"Label4", kSpeedValue.caption},          {"Label5", kBeepValue.caption},
      {"Label6", kTimeOutValue.caption},        {"chkBeepRotativo", kRotatingValue.caption},
      {"Label8", kTailValue.caption},           {"minutos", kIntervalValue.unit},
      {"Label7", kTimeOutValue.unit},           {"Label9", kTailValue.unit},
      {"Label11", kTimeOutValue.note}};
  for (const auto& [widget, caption] : captions)
    EXPECT_EQ(StringProperty(Widget(form_, widget), "text"), caption) << widget;
}

TEST(AsWindowHoldsThem, AppliesTheControlsRules) {
  // Numbers are clamped to the nearest limit (interval 0 becomes 1, time-out 999 becomes 254), and
  // the callsign is cut to six characters. List indexes outside their list fall back to the
  // default entry instead, which is why held leaves those three fields unset.
  RepeaterSettings taken;
  taken.indicativo = "ABCDEFGH";
  taken.intervaloMin = 0;
  taken.tonalidadeCW = 9;
  taken.velocidadeCW = 7;
  taken.beep = -1;
  taken.totSeg = 999;
  taken.rabichoMs = 9999;
  taken.beaconAtivo = true;
  taken.beepRotativo = true;

  RepeaterSettings held;
  held.indicativo = "ABCDEF";
  held.intervaloMin = 1;
  held.totSeg = 254;
  held.rabichoMs = 1500;
  held.beaconAtivo = true;
  held.beepRotativo = true;
  EXPECT_EQ(AsWindowHoldsThem(taken), held);

  // Values at the ends of their ranges must come back unchanged, and so must the callsign's
  // trailing spaces.
  RepeaterSettings inRange;
  inRange.indicativo = "AB1   ";
  inRange.intervaloMin = 60;
  inRange.tonalidadeCW = 8;
  inRange.velocidadeCW = 0;
  inRange.beep = 9;
  inRange.totSeg = 0;
  inRange.rabichoMs = 100;
  EXPECT_EQ(AsWindowHoldsThem(inRange), inRange);
}

}  // namespace
}  // namespace ventrel
