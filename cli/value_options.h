#pragma once

#include <optional>
#include <string>

#include "codec/settings.h"

namespace ventrel::cli {

// The value options of write and make as typed; an option left out stays empty.
struct ValueOptions {
  std::optional<std::string> beacon;
  std::optional<std::string> callsign;
  std::optional<std::string> interval;
  std::optional<std::string> tone;
  std::optional<std::string> speed;
  std::optional<std::string> beep;
  std::optional<std::string> tot;
  std::optional<std::string> rotating;
  std::optional<std::string> tail;

  bool Any() const;
};

// Options left out keep the value they have in `base` (the window's defaults unless given).
// Throws Failure(kUsage) naming the first option whose value is refused and what it accepts.
RepeaterSettings SettingsFromOptions(const ValueOptions& options, RepeaterSettings base = {});

}  // namespace ventrel::cli
