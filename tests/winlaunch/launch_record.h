#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// What a stand-in wrote about its start: the key=value lines of recorder.cpp.
using LaunchRecord = QMap<QString, QString>;

// Waits for the file with the event loop running, at most `bound`; its bytes, or nothing.
std::optional<QByteArray> AwaitFile(const QString& path, std::chrono::milliseconds bound);
LaunchRecord ParseLaunchRecord(const QByteArray& bytes);
// The arguments the stand-in's C runtime made of its command line, after the program.
QStringList RecordedArguments(const LaunchRecord& record);

// What follows the program in a Windows command line: the program is a quoted text or runs to
// the first blank, and the blanks after it are skipped.
QString CommandParameters(const QString& commandLine);
// The same file or folder, whatever the separators, the case or a trailing separator.
bool SamePath(const QString& a, const QString& b);
