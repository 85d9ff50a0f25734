// The programs are checked as Windows sees them: Ventrel.exe and reaper.exe open no console, and
// Ventrel.exe carries its icon and the manifest that makes it DPI-aware with common controls 6.
#include <gtest/gtest.h>

#include <string>

#include "tests/pe/pe_image.h"

namespace {

using ventrel::pe::ReadImageFacts;

constexpr std::uint16_t kGui = 2;
constexpr std::uint16_t kConsole = 3;

struct ProgramCase {
  const char* name;
  const char* path;
  std::uint16_t subsystem;
};

class Subsystem : public testing::TestWithParam<ProgramCase> {};

TEST_P(Subsystem, IsTheOneThatProgramNeeds) {
  const auto facts = ReadImageFacts(GetParam().path);
  EXPECT_EQ(facts.subsystem, GetParam().subsystem) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Programs, Subsystem,
                         testing::Values(
#ifdef VENTREL_EXE
                             ProgramCase{"Ventrel", VENTREL_EXE, kGui},
#endif
                             ProgramCase{"reaper", VENTREL_REAPER_EXE, kGui},
                             // The stand-ins print to a pipe, as the board's tools do.
                             ProgramCase{"send", VENTREL_SEND_EXE, kConsole},
                             ProgramCase{"receive", VENTREL_RECEIVE_EXE, kConsole}),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef VENTREL_EXE
TEST(VentrelResources, CarriesItsIcon) {
  const auto facts = ReadImageFacts(VENTREL_EXE);
  EXPECT_FALSE(facts.groupIcons.empty()) << "no icon group in Ventrel.exe";
}

TEST(VentrelResources, ManifestAsksForSystemDpiAndCommonControls6) {
  const auto manifest = ReadImageFacts(VENTREL_EXE).manifest;
  ASSERT_FALSE(manifest.empty()) << "no manifest resource in Ventrel.exe";
  EXPECT_NE(manifest.find("<dpiAware"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos)
      << manifest;
}
#endif

TEST(ReadImageFacts, RefusesAFileThatIsNoProgram) {
  EXPECT_THROW(ReadImageFacts(__FILE__), std::runtime_error);
}

}  // namespace
