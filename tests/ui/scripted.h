/*
 * Lets a window run in a test without starting programs or opening boxes. The test queues tool
 * outputs and file names first, drives the window, then compares the recorded requests and texts.
 * Answers leave from the front, so they must be queued in the order the window will ask for them.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/runner.h"
#include "ui/Prompts.h"

// Tools that print what the test put in their queue, and remember how they were called.
class ScriptedRunner : public ventrel::ToolRunner {
 public:
  ventrel::RunResult Run(const ventrel::ToolRequest& request,
                         std::optional<std::chrono::milliseconds>) override {
    runs.push_back(request);
    ventrel::RunResult result;
    result.started = true;
    // operator[] makes an empty queue for an executable the test never scripted, so such a run
    // still counts as started, with no output filled in.
    auto& queue = outputs[request.executable];
    if (!queue.empty()) {
      result.output = queue.front();
      result.printedBytes = result.output.size();
      queue.pop_front();
    }
    return result;
  }
  bool Launch(const ventrel::LaunchRequest& request) override {
    launches.push_back(request);
    return true;
  }
  std::unique_ptr<ventrel::OwnedProgram> LaunchOwned(
      const ventrel::LaunchRequest& request) override {
    // Owned and plain launches share one list in call order, so the list alone does not tell them
    // apart.
    launches.push_back(request);
    return std::make_unique<ventrel::OwnedProgram>();
  }

  std::map<std::string, std::deque<std::string>> outputs;
  std::vector<ventrel::ToolRequest> runs;
  std::vector<ventrel::LaunchRequest> launches;
};

// Answers the boxes and the file dialogs from the test's script.
class ScriptedPrompts : public ventrel::ui::Prompts {
 public:
  void ShowMessage(const QString& text) override { messages << text; }
  bool ShowError(const QString& message) override {
    errors << message;
    return abortOnError;
  }
  QString SaveFileName() override { return Next(saveNames); }
  QString OpenFileName() override { return Next(openNames); }
  void OpenedWithoutDialog(const QString& name) override { openedWithoutDialog << name; }
  void EndProgram() override { ended = true; }

  QStringList messages;
  QStringList errors;
  QStringList saveNames;
  QStringList openNames;
  QStringList openedWithoutDialog;
  bool abortOnError = false;
  bool ended = false;

 private:
  static QString Next(QStringList& names) {
    // An empty script gives the empty name that a cancelled dialog gives.
    return names.isEmpty() ? QString() : names.takeFirst();
  }
};
