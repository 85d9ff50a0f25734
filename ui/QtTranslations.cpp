/*
 * Gives the application Qt's Brazilian Portuguese texts, or reports failure.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace ventrel::ui {

bool InstallQtTranslations(QCoreApplication& app) {
  // Installing does not pass ownership, so the application as parent keeps the translator alive
  // after this returns.
  auto* translator = new QTranslator(&app);
  // qtbase_pt_BR.qm, else qtbase_pt.qm.
  if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QtTranslationsFolder())) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace ventrel::ui
