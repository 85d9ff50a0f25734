#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "files/handle_io_win32.h"
#include "files/path_text.h"
#include "files/temporary_path.h"
#include "files/textfile.h"
#include "files/windows_text_win32.h"

namespace ventrel {

namespace {

constexpr detail::ErrorProblem<DWORD> kProblems[] = {
    {ERROR_FILE_NOT_FOUND, FileProblem::kNotFound},
    {ERROR_PATH_NOT_FOUND, FileProblem::kNotFound},
    {ERROR_ACCESS_DENIED, FileProblem::kAccessDenied},
    {ERROR_DIRECTORY, FileProblem::kNotAFolder},
    {ERROR_SHARING_VIOLATION, FileProblem::kInUse},
    {ERROR_LOCK_VIOLATION, FileProblem::kInUse},
    {ERROR_DISK_FULL, FileProblem::kNoSpace},
    {ERROR_HANDLE_DISK_FULL, FileProblem::kNoSpace},
    {ERROR_WRITE_PROTECT, FileProblem::kReadOnlySystem},
    {ERROR_FILE_TOO_LARGE, FileProblem::kTooLarge},
};

FileProblem ProblemOf(DWORD error) { return detail::ProblemIn(kProblems, error); }

// Closes a handle CreateFileW opened; its failure value holds nothing to close.
struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

bool Valid(const FileHandle& handle) { return handle.get() != INVALID_HANDLE_VALUE; }

// What an existing name stands for: a disk file behind any symbolic links, or something else
// (a device such as NUL, a pipe) that takes the bytes itself.
struct ExistingTarget {
  bool exists = false;
  bool diskFile = true;
  std::filesystem::path finalPath;
};

// The name the system holds for an open disk file, links resolved; empty when it tells none.
std::wstring FinalPath(HANDLE handle) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) break;
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length + 1);
  }
  return {};
}

ExistingTarget FindTarget(const std::filesystem::path& path) {
  ExistingTarget target;
  // No access asked: this only looks at what the name is.
  const FileHandle handle(CreateFileW(path.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!Valid(handle)) return target;
  target.exists = true;
  target.diskFile = GetFileType(handle.get()) == FILE_TYPE_DISK;
  if (target.diskFile) target.finalPath = FinalPath(handle.get());
  return target;
}

// Standard output or error when it writes to the disk file `target` is, else null. Its final
// name is compared, which any handle tells whatever access it was opened with.
HANDLE StandardStreamOn(const ExistingTarget& target) {
  if (!target.diskFile || target.finalPath.empty()) return nullptr;
  const std::wstring& name = target.finalPath.native();
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE stream = GetStdHandle(which);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) continue;
    if (GetFileType(stream) != FILE_TYPE_DISK) continue;
    const std::wstring streamName = FinalPath(stream);
    if (CompareStringOrdinal(streamName.c_str(), static_cast<int>(streamName.size()), name.c_str(),
                             static_cast<int>(name.size()), TRUE) == CSTR_EQUAL) {
      return stream;
    }
  }
  return nullptr;
}

// The console's own names, which stand for it in any folder.
bool IsConsoleName(const std::filesystem::path& path) {
  const std::wstring name = path.filename().native();
  for (const wchar_t* console : {L"CON", L"CONOUT$"}) {
    if (CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), console, -1, TRUE) ==
        CSTR_EQUAL) {
      return true;
    }
  }
  return false;
}

// The new file while it is written; removed unless the replace went through.
struct TempFile {
  ~TempFile() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }

  detail::TemporaryPath path;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

// Over the old bytes, then cut to length, for a file whose folder takes no new file.
void WriteOver(const std::filesystem::path& target, std::string_view text,
               const std::function<void(DWORD)>& fail) {
  const FileHandle file(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!Valid(file)) fail(GetLastError());
  if (const DWORD error = WriteAll(file.get(), text)) fail(error);
  if (!SetEndOfFile(file.get()) || !FlushFileBuffers(file.get())) fail(GetLastError());
}

}  // namespace

Saved WriteTextFile(std::string_view text, const std::filesystem::path& path) {
  const std::string name = PathText(path);
  const std::function<void(DWORD)> fail = [&name](DWORD error) {
    detail::ThrowCreateFailure(name, SystemMessage(error), ProblemOf(error));
  };

  const ExistingTarget existing = FindTarget(path);
  if (existing.exists && !existing.diskFile) {
    // A device or a pipe takes the bytes itself; there is nothing to replace.
    const FileHandle device(CreateFileW(path.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!Valid(device)) fail(GetLastError());
    if (const DWORD error = WriteAll(device.get(), text)) fail(error);
    return Saved::kIntoStream;
  }
  // The file our own output goes to takes the bytes through that stream, where it stands.
  if (const HANDLE stream = StandardStreamOn(existing)) {
    if (const DWORD error = WriteAll(stream, text)) fail(error);
    return Saved::kIntoStream;
  }
  // A symbolic link stays: its target is what gets replaced.
  const std::filesystem::path target = existing.finalPath.empty() ? path : existing.finalPath;

  const DWORD attributes = GetFileAttributesW(target.c_str());
  // A folder or a read-only file is not replaced, as a plain create would refuse it too.
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
    fail(ERROR_ACCESS_DENIED);
  }

  const std::filesystem::path folder = target.parent_path();
  TempFile temp;
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path candidate = folder / detail::TemporaryName();
    // Unshared while it is being written.
    temp.handle = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (temp.handle != INVALID_HANDLE_VALUE) {
      temp.path.Set(std::move(candidate));
      break;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && existing.exists) {
      // The folder takes no new file; the file itself may still be written.
      WriteOver(target, text, fail);
      return Saved::kWrittenOver;
    }
    if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt >= 100) {
      fail(error);
    }
  }

  if (const DWORD error = WriteAll(temp.handle, text)) fail(error);

  if (!FlushFileBuffers(temp.handle)) fail(GetLastError());
  const HANDLE handle = temp.handle;
  temp.handle = INVALID_HANDLE_VALUE;
  if (!CloseHandle(handle)) fail(GetLastError());
  if (!MoveFileExW(temp.path.Get().c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    fail(GetLastError());
  }
  temp.path.Keep();
  return Saved::kReplaced;
}

bool NamesStandardOutput(const std::filesystem::path& path) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (IsConsoleName(path)) return GetConsoleMode(output, &mode) != 0;
  return StandardStreamOn(FindTarget(path)) == output;
}

std::string ReadTextFile(const std::filesystem::path& path) {
  const std::string name = PathText(path);
  const auto fail = [&name](DWORD error) {
    detail::ThrowOpenFailure(name, SystemMessage(error), ProblemOf(error));
  };

  // Others may read the file meanwhile, but not write it.
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!Valid(file)) fail(GetLastError());
  const HANDLE handle = file.get();

  std::string bytes;
  LARGE_INTEGER size{};
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size)) {
    if (static_cast<unsigned long long>(size.QuadPart) > kMaxSettingsFileBytes)
      fail(ERROR_FILE_TOO_LARGE);
    if (size.QuadPart > 0) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  // A device or a pipe tells no size: it is read up to the bound and refused past it.
  if (const DWORD error = ReadUpTo(handle, kMaxSettingsFileBytes, bytes)) fail(error);
  return bytes;
}

}  // namespace ventrel
