#include "link/windows_program.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace ventrel {
namespace {

// Where the DOS header keeps the offset of the PE signature.
constexpr std::streamoff kSignatureOffsetField = 0x3C;
// A DOS stub longer than this is no program a linker made.
constexpr std::uint32_t kMaxSignatureOffset = 64 * 1024 * 1024;

}  // namespace

bool IsWindowsProgram(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 4> bytes{};
  const auto readAt = [&](std::streamoff offset) {
    in.seekg(offset);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), bytes.size()));
  };
  if (!in || !readAt(0) || bytes[0] != 'M' || bytes[1] != 'Z') return false;
  if (!readAt(kSignatureOffsetField)) return false;
  const std::uint32_t offset =
      bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  if (offset < kSignatureOffsetField + 4 || offset > kMaxSignatureOffset) return false;
  return readAt(offset) && bytes == std::array<unsigned char, 4>{'P', 'E', 0, 0};
}

}  // namespace ventrel
