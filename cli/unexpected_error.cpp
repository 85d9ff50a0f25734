/*
 * Turns an exception into one line of Portuguese by testing its dynamic type, with a fixed text
 * for the types it does not know.
 */
#include "cli/unexpected_error.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "cli/printable.h"

namespace ventrel::cli {

std::string UnexpectedErrorMessage(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "Erro: memória insuficiente.";
  // filesystem_error derives from system_error, so it is tested first; the other way round this
  // text would not be reached.
  if (const auto* files = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
    return "Erro: uma operação com arquivos falhou (" +
           Printable(OneLine(files->code().message())) + ").";
  if (const auto* system = dynamic_cast<const std::system_error*>(&error))
    return "Erro do sistema (" + Printable(OneLine(system->code().message())) + ").";
  return "Erro interno do programa.";
}

}  // namespace ventrel::cli
