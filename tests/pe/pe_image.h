#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ventrel::pe {

// What the tests need to know of a Windows program file.
struct ImageFacts {
  std::uint16_t subsystem = 0;  // IMAGE_SUBSYSTEM_WINDOWS_GUI (2) or _CUI (3)
  std::vector<std::uint16_t> groupIcons;
  std::string manifest;  // resource type 24, id 1; empty when there is none
};

// Reads the header from the file and the resources through the system's resource loader; throws
// std::runtime_error when the file is no program the loader accepts.
ImageFacts ReadImageFacts(const std::string& path);

}  // namespace ventrel::pe
