#include <clocale>

#include "platform/system_language.h"

#ifdef __GLIBC__
#include <libintl.h>
#endif

namespace ventrel {

void FollowUserLanguage() {
  // Only the messages' category: character classes and collation stay "C", so nothing else
  // the programs print or parse changes with the user's settings.
  std::setlocale(LC_MESSAGES, "");
  // Qt sets every category from the environment; a decimal comma must not reach our numbers.
  std::setlocale(LC_NUMERIC, "C");
#ifdef __GLIBC__
  // The C library's texts would otherwise come in the character set of LC_CTYPE ("C": ASCII,
  // with "?" for every accent), while everything we print is UTF-8.
  bind_textdomain_codeset("libc", "UTF-8");
#endif
}

}  // namespace ventrel
