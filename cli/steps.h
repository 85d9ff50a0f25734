#pragma once

#include <string_view>

namespace ventrel::cli {

// The steps of a board operation, told as they begin, one line each, so a command cut short has
// shown how far it got, above all whether it had started to write the board.
class Steps {
 public:
  virtual void Tell(std::string_view line) = 0;

 protected:
  ~Steps() = default;
};

}  // namespace ventrel::cli
