#include "link/tools.h"

namespace ventrel {

std::string MissingFileMessage(const std::string& name) {
  return "Erro: Arquivo " + name + " não foi encontrado!";
}

std::string StartFailureMessage(const std::string& name, const std::string& reason) {
  return "Erro: não foi possível executar " + name + ": " + reason;
}

}  // namespace ventrel
