#pragma once

#include <array>
#include <optional>
#include <string>

#include "codec/settings.h"
#include "codec/values.h"

namespace ventrel::cli {

// The value options of write, set and make as typed, in the order of kBoardValues; an option
// left out stays empty.
struct ValueOptions {
  std::array<std::optional<std::string>, kBoardValues.size()> given;

  bool Any() const;
  const std::optional<std::string>& operator[](const BoardValue& value) const {
    return given[PlaceOf(value)];
  }
};

// Options left out keep the value they have in `base` (the window's defaults unless given).
// Throws Failure(kUsage) naming the first option whose value is refused and what it accepts.
RepeaterSettings SettingsFromOptions(const ValueOptions& options, RepeaterSettings base = {});

// Throws Failure(kUsage) as above when `text` is no value of `value`'s option.
void CheckValueOption(const BoardValue& value, const std::string& text);

}  // namespace ventrel::cli
