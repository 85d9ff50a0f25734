#pragma once

#include <QString>
#include <functional>

namespace ventrel::ui {

class Prompts;

// Body of the default error box for an escaped error message.
QString ErrorBoxText(const QString& message);

// Runs one command; an error it lets escape goes to the error box. OK goes on, Abort ends.
void RunGuarded(Prompts& prompts, const std::function<void()>& command);

}  // namespace ventrel::ui
