#include <QCoreApplication>

#include "ui/QtTranslations.h"

namespace ventrel::ui {

// Qt comes with the program: its translations in the folder beside it, as its DLLs.
QString QtTranslationsFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

}  // namespace ventrel::ui
