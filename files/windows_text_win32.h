#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventrel {

// Texts are UTF-8 bytes everywhere; Windows' wide calls take UTF-16. An ill-formed sequence
// either way becomes U+FFFD, as the system converts it.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// An entry of the system's message table, in the user's language and in UTF-8, as it stands:
// line end and inserts such as "%1" included. None when the table has no such entry.
std::optional<std::string> SystemTableEntry(unsigned long code);

// The same from the message table of `module`.
std::optional<std::string> ModuleTableEntry(const void* module, unsigned long code);

// The system's own text for a Windows error code, without its line end.
std::string SystemMessage(unsigned long code);

}  // namespace ventrel
