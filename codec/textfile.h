#pragma once

#include <string>
#include <string_view>

#include "codec/error.h"

namespace ventrel::detail {

// `name` is the file name as the caller gave it, `reason` the system's own text for the error.
[[noreturn]] inline void ThrowCreateFailure(std::string_view name, std::string_view reason) {
  throw Error("Unable to create file \"" + std::string(name) + "\": " + std::string(reason));
}

[[noreturn]] inline void ThrowOpenFailure(std::string_view name, std::string_view reason) {
  throw Error("Unable to open file \"" + std::string(name) + "\": " + std::string(reason));
}

}  // namespace ventrel::detail
