#include "ui/HelperTools.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace ventrel::ui {

bool HelperToolMissing(const QString& file, const QString& programFolder) {
  QStringList folders{QDir::currentPath()};
  if (!file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\'))) {
    folders << programFolder;
    for (const QString& entry :
         qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
      folders << entry;
  }
  for (const QString& folder : folders) {
    // A file of any kind there, a folder even: the launch decides what becomes of it.
    if (QFileInfo::exists(QDir(folder).filePath(file))) return false;
  }
  return true;
}

}  // namespace ventrel::ui
