/*
 * Waits for a launch record, turns its lines into a map and picks launch details out of it.
 * AwaitFile supplies the bytes for ParseLaunchRecord, whose map RecordedArguments reads; the other
 * two functions work on plain strings.
 */
#include "launch_record.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

std::optional<QByteArray> AwaitFile(const QString& path, std::chrono::milliseconds bound) {
  const QDeadlineTimer deadline(bound);
  while (!QFile::exists(path)) {
    // Tested after the look for the file, so even a zero bound gets one look.
    if (deadline.hasExpired()) return std::nullopt;
    QTest::qWait(50);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

LaunchRecord ParseLaunchRecord(const QByteArray& bytes) {
  LaunchRecord record;
  for (const QByteArray& line : bytes.split('\n')) {
    const qsizetype equals = line.indexOf('=');
    // Splits at the first equals sign, so values may contain more; lines without a key are
    // dropped.
    if (equals > 0) {
      record.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
  }
  return record;
}

QStringList RecordedArguments(const LaunchRecord& record) {
  QStringList arguments;
  // Stops at the first missing number.
  for (int i = 1; record.contains(QStringLiteral("argv.%1").arg(i)); ++i) {
    arguments << record.value(QStringLiteral("argv.%1").arg(i));
  }
  return arguments;
}

QString CommandParameters(const QString& commandLine) {
  qsizetype end = 0;
  if (commandLine.startsWith(QLatin1Char('"'))) {
    end = commandLine.indexOf(QLatin1Char('"'), 1);
    // Without a closing quote the whole line is the program, leaving no parameters.
    end = end < 0 ? commandLine.size() : end + 1;
  } else {
    while (end < commandLine.size() && commandLine[end] != QLatin1Char(' ') &&
           commandLine[end] != QLatin1Char('\t')) {
      ++end;
    }
  }
  while (end < commandLine.size() &&
         (commandLine[end] == QLatin1Char(' ') || commandLine[end] == QLatin1Char('\t'))) {
    ++end;
  }
  return commandLine.mid(end);
}

bool SamePath(const QString& a, const QString& b) {
  const auto clean = [](const QString& path) {
    // Works on the text alone, so neither path has to exist.
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
  };
  return clean(a).compare(clean(b), Qt::CaseInsensitive) == 0;
}
