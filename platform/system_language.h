#pragma once

namespace ventrel {

// Makes the system's reasons for a failure (strerror, strsignal) speak the user's language, as
// the environment sets it, and always in UTF-8. Numbers stay as the "C" locale writes and reads
// them, whatever a toolkit set before. Windows' own texts follow the user's language already.
void FollowUserLanguage();

}  // namespace ventrel
