#pragma once

#include <string>

namespace ventrel {

// The nine values of the board, in the order every text form carries them.
// Ranges are not checked here: codec/values.h holds them, as the window's controls apply them.
struct RepeaterSettings {
  bool beaconAtivo = false;
  std::string indicativo;
  int intervaloMin = 10;
  int tonalidadeCW = 5;
  int velocidadeCW = 2;
  int beep = 1;
  int totSeg = 180;
  bool beepRotativo = false;
  int rabichoMs = 800;

  bool operator==(const RepeaterSettings&) const = default;
};

}  // namespace ventrel
