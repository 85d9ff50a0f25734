#include "link/tools.h"

namespace ventrel {

std::string MissingFileMessage(const std::string& name) {
  return "Erro: Arquivo " + name + " não foi encontrado!";
}

}  // namespace ventrel
