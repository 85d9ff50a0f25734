/*
 * Reads facts about a program file along two separate paths. The header is parsed by hand from the
 * raw bytes, so a file that is no 64-bit PE image throws before the system loader is asked. The
 * loader then maps the file as data, and the icon groups and manifest are copied out of that
 * mapping before it is freed.
 */
#include "tests/pe/pe_image.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ventrel::pe {
namespace {

std::uint16_t ReadSubsystem(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  IMAGE_DOS_HEADER dos{};
  if (bytes.size() < sizeof dos) throw std::runtime_error(path + ": too short for a program");
  std::memcpy(&dos, bytes.data(), sizeof dos);
  IMAGE_NT_HEADERS64 nt{};
  // A negative offset must be ruled out before the cast, which would turn it into a huge size. The
  // sum keeps the copy below in bounds: with e_lfanew 128 and a 264-byte header, the file needs at
  // least 392 bytes.
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0 ||
      bytes.size() < static_cast<std::size_t>(dos.e_lfanew) + sizeof nt)
    throw std::runtime_error(path + ": no PE header");
  std::memcpy(&nt, bytes.data() + dos.e_lfanew, sizeof nt);
  if (nt.Signature != IMAGE_NT_SIGNATURE ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
    throw std::runtime_error(path + ": not a 64-bit PE image");
  return nt.OptionalHeader.Subsystem;
}

BOOL CALLBACK CollectGroupIcon(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) {
  // An integer id travels in the pointer value itself and must not be read as text. A group with a
  // string name is recorded as 0xFFFF, so it still counts as present.
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<std::uint16_t>*>(out)->push_back(
        static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(name)));
  else
    reinterpret_cast<std::vector<std::uint16_t>*>(out)->push_back(0xFFFF);
  return TRUE;
}

std::string ReadManifest(HMODULE module) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  // The length is passed because resource data need not end in a zero; the copy outlives the
  // module.
  return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

}  // namespace

ImageFacts ReadImageFacts(const std::string& path) {
  ImageFacts facts;
  facts.subsystem = ReadSubsystem(path);
  HMODULE module = LoadLibraryExA(path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) throw std::runtime_error(path + ": the resource loader refused it");
  // The result is ignored: with no such resource the callback never runs and groupIcons stays
  // empty.
  EnumResourceNamesW(module, MAKEINTRESOURCEW(14), CollectGroupIcon,
                     reinterpret_cast<LONG_PTR>(&facts.groupIcons));
  facts.manifest = ReadManifest(module);
  FreeLibrary(module);
  return facts;
}

}  // namespace ventrel::pe
