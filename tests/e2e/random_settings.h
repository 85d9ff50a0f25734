#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "codec/settings.h"

namespace ventrel::testing {

// VENTREL_TEST_SEED when set, so a failure can be run again; otherwise a new seed each run.
inline std::uint32_t PropertySeed() {
  if (const char* given = std::getenv("VENTREL_TEST_SEED"); given != nullptr && *given != '\0') {
    return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
  }
  return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Any values the window can hold: each in its range, a printable-ASCII callsign of 0 to 6
// characters. Half the callsign bytes come from those without a Morse code, so leading, doubled
// and trailing spaces in the Morse field are common.
inline RepeaterSettings RandomSettings(std::mt19937& random) {
  auto in = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  static const std::string kCoded =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  RepeaterSettings settings;
  settings.beaconAtivo = in(0, 1) == 1;
  const int length = in(0, 6);
  for (int i = 0; i < length; ++i) {
    settings.indicativo.push_back(in(0, 1) == 1 ? kCoded[static_cast<std::size_t>(in(0, 61))]
                                                : static_cast<char>(in(0x20, 0x7E)));
  }
  settings.intervaloMin = in(1, 60);
  settings.tonalidadeCW = in(0, 8);
  settings.velocidadeCW = in(0, 4);
  settings.beep = in(0, 9);
  settings.totSeg = in(0, 254);
  settings.beepRotativo = in(0, 1) == 1;
  settings.rabichoMs = in(100, 1500);
  return settings;
}

}  // namespace ventrel::testing
