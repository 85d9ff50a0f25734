#pragma once

#include <string>

namespace ventrel {

// The system's own text for a Windows error code, in UTF-8, without its line end.
std::string SystemMessage(unsigned long code);

}  // namespace ventrel
