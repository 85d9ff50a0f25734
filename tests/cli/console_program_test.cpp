// ventrel-cli is a console program on Windows: a terminal waits for it and shows what it prints.
#include <gtest/gtest.h>

#include "tests/pe/pe_image.h"

namespace {

constexpr std::uint16_t kConsole = 3;  // IMAGE_SUBSYSTEM_WINDOWS_CUI

TEST(VentrelCliImage, IsAConsoleProgram) {
  EXPECT_EQ(ventrel::pe::ReadImageFacts(VENTREL_CLI_EXE).subsystem, kConsole);
}

}  // namespace
