/*
 * Makes random temporary names and removes a file whose path was set but not kept.
 */
#include "files/temporary_path.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace ventrel::detail {

std::string TemporaryName() {
  std::random_device device;
  char name[32];
  std::snprintf(name, sizeof name, ".ventrel-%08x.tmp", static_cast<unsigned>(device()));
  return name;
}

TemporaryPath::~TemporaryPath() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing.
  if (!path_.empty()) std::filesystem::remove(path_, ignored);
}

}  // namespace ventrel::detail
