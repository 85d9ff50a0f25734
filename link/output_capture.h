#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "link/process.h"
#include "link/runner.h"

namespace ventrel {

// The start of what the tool wrote, up to the kept size, and the count of all of it.
class OutputCapture {
 public:
  OutputCapture();
  // One read of what waits in the tool's pipe. What a failed read gave is kept too.
  process::Read ReadOnce(process::Tool& tool);
  void MoveInto(RunResult& result);

 private:
  std::unique_ptr<char[]> buffer_;
  std::string text_;
  std::uint64_t printed_ = 0;
};

}  // namespace ventrel
