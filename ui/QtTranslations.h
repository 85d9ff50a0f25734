#pragma once

#include <QString>

class QCoreApplication;

namespace ventrel::ui {

// Qt's own texts (standard buttons, file dialogs, context menus) in Brazilian Portuguese, as the
// rest of the program, whatever the system's language. Without the translation file they stay
// in English. Returns whether it was found.
bool InstallQtTranslations(QCoreApplication& app);

// Where Qt's translation files lie for this program.
QString QtTranslationsFolder();

}  // namespace ventrel::ui
