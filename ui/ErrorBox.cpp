/*
 * Runs a command and turns an exception from it into an error box, whose answer decides whether
 * the program ends.
 */
#include "ui/ErrorBox.h"

#include <exception>

#include "codec/error.h"
#include "ui/Prompts.h"

namespace ventrel::ui {

QString ErrorBoxText(const QString& message) {
  QString body = message;
  // A message that already ends in a full stop does not get a second one.
  if (!body.endsWith(QLatin1Char('.'))) body += QLatin1Char('.');
  return body + QStringLiteral(
                    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the "
                    "program.");
}

void RunGuarded(Prompts& prompts, const std::function<void()>& command) {
  QString message;
  try {
    command();
    return;
  } catch (const ventrel::Error& error) {
    message = QString::fromUtf8(error.what());
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  }
  // Reached only after a caught error, since success returns above.
  if (prompts.ShowError(message)) prompts.EndProgram();
}

}  // namespace ventrel::ui
