#include <string>

#include "link/board_lock.h"

namespace ventrel {

std::string BoardBusyMessage(std::chrono::milliseconds wait) {
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
  return "Erro: outra operação com a placa não terminou em " + std::to_string(seconds) +
         " segundos. Nada foi feito.";
}

}  // namespace ventrel
