#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace ventrel::detail {

// What a save's name stands for once symbolic links are followed.
struct SaveTarget {
  enum class Kind {
    kNewFile,        // nothing there yet: created
    kPlainFile,      // a regular file: replaced
    kFolder,         // refused
    kOwnStream,      // one of this process's open descriptors: written through it
    kForeignStream,  // another process's descriptor: opened and appended to
    kDevice,         // a device or a FIFO: opened and written to
  };
  Kind kind = Kind::kNewFile;
  std::filesystem::path path;  // the name at the end of the links
  int descriptor = -1;         // kOwnStream
  struct stat info {};         // kPlainFile
};

// Returns 0 and fills `target`, or the errno that stops the save.
int FindSaveTarget(const std::filesystem::path& path, SaveTarget& target);

}  // namespace ventrel::detail
