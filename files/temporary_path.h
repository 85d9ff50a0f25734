#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace ventrel::detail {

// A fresh name for the file written beside the one it replaces.
std::string TemporaryName();

// The name of a new file written beside the one it is to replace. The file is removed when this
// goes, unless it was kept once it took the other's place.
class TemporaryPath {
 public:
  TemporaryPath() = default;
  TemporaryPath(const TemporaryPath&) = delete;
  TemporaryPath& operator=(const TemporaryPath&) = delete;
  ~TemporaryPath();

  void Set(std::filesystem::path path) { path_ = std::move(path); }
  const std::filesystem::path& Get() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::filesystem::path path_;
};

}  // namespace ventrel::detail
