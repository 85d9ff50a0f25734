#pragma once

#include <exception>
#include <string>

namespace ventrel::cli {

// What the user reads of an error that no command expects, in the program's words: the
// standard library's own texts are English ("filesystem error: ...", "std::bad_alloc"). The
// system's reason stays where the error carries one, in the user's language.
std::string UnexpectedErrorMessage(const std::exception& error);

}  // namespace ventrel::cli
