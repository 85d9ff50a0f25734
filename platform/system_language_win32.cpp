#include "platform/system_language.h"

namespace ventrel {

// FormatMessageW with language 0 already answers in the user's interface language, and the
// reasons never come from the C runtime, whose locale would only change how it reads numbers.
void FollowUserLanguage() {}

}  // namespace ventrel
