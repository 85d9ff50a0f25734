// Errors no command expects reach the user in the program's words, never the standard library's
// English.
#include "cli/unexpected_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

namespace ventrel::cli {
namespace {

TEST(UnexpectedErrorMessage, SpeaksThePrograms) {
  const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
  // The system's wording differs between platforms, so the expected texts are built from the same
  // message the program will meet.
  const std::string reason = missing.message();
  struct Case {
    std::string got;
    std::string expected;
  };
  // A filesystem_error is also a system_error, so the second and third cases together show that
  // the more specific type gets its own text.
  for (const Case& c : {
           Case{UnexpectedErrorMessage(std::bad_alloc()), "Erro: memória insuficiente."},
           Case{UnexpectedErrorMessage(
                    std::filesystem::filesystem_error("cannot get current path", missing)),
                "Erro: uma operação com arquivos falhou (" + reason + ")."},
           Case{UnexpectedErrorMessage(std::system_error(missing, "cannot lock")),
                "Erro do sistema (" + reason + ")."},
           Case{UnexpectedErrorMessage(std::out_of_range("not one of the board's values")),
                "Erro interno do programa."},
       }) {
    EXPECT_EQ(c.got, c.expected);
    // These fragments come from the texts given to the exceptions above or from what the library
    // adds in what(); finding one would mean that what() had leaked through.
    for (const char* english : {"cannot", "not one", "std::", "filesystem error"})
      EXPECT_EQ(c.got.find(english), std::string::npos) << c.got;
  }
}

}  // namespace
}  // namespace ventrel::cli
