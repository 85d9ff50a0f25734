#pragma once

#include <stdexcept>
#include <string>

namespace ventrel {

// Every error the system raises carries the exact text the user sees in the error box.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ventrel
