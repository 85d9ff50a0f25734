#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace ventrel::testing {

// Runs a program with no arguments in the current directory, waits for its end and returns its
// exit code; -1 when it could not be started.
int RunForExitCode(const std::filesystem::path& program);

// Sets a variable of this process's environment, which the programs it starts inherit.
void SetEnvironment(const std::string& name, const std::string& value);

// The system's text for starting a file that is no program, naming it where the text does.
std::string NotAProgramReason(const std::string& program);

// How the stand-in send.exe that cannot run ends, as the runner reports it.
struct BrokenSendEnd {
  std::uint32_t exitCode;
  int signal;
};
BrokenSendEnd ExpectedBrokenSendEnd();

// A program started with no arguments whose standard output is a full pipe that nobody reads, so
// its first write to it blocks until the program is ended.
class StuckOutputRun {
 public:
  explicit StuckOutputRun(const std::filesystem::path& program);
  ~StuckOutputRun();
  StuckOutputRun(const StuckOutputRun&) = delete;
  StuckOutputRun& operator=(const StuckOutputRun&) = delete;

  // False when the pipe could not be filled or the program not started.
  bool Started() const;
  // Ends the program by force; true once it has ended, within a few seconds.
  bool End();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace ventrel::testing
