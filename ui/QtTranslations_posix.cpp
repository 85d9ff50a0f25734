#include <QLibraryInfo>

#include "ui/QtTranslations.h"

namespace ventrel::ui {

// The system's Qt, with the distribution's translations (Debian: qt6-translations-l10n).
QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

}  // namespace ventrel::ui
