#pragma once

#include <array>
#include <string>
#include <string_view>

#include "codec/error.h"

namespace ventrel::cli {

// What the program's exit code tells a script.
enum class ExitCode : int {
  kDone = 0,
  kBoard = 1,        // the board was not found, or a tool failed or could not start
  kUsage = 2,        // bad usage or a value out of range
  kFile = 3,         // a file could not be read, written or decoded, or a stream failed
  kReportLost = 4,   // the board was changed, but standard output or error failed
  kNotVerified = 5,  // the board was written, but reading it back did not give what was written
};

// What each exit code tells a script, as the help and the manual page list them.
struct ExitCodeMeaning {
  ExitCode code;
  std::string_view text;
};

inline constexpr std::array<ExitCodeMeaning, 6> kExitCodeMeanings = {{
    {ExitCode::kDone, "concluído."},
    {ExitCode::kBoard,
     "a placa não foi encontrada, ou uma ferramenta falhou ou não pôde ser iniciada (a "
     "conferência depois de gravar tem o código 5)."},
    {ExitCode::kUsage, "uso incorreto ou valor fora da faixa; nada foi feito."},
    {ExitCode::kFile,
     "um arquivo não pôde ser lido, gravado ou decodificado, ou a saída padrão ou a de erro não "
     "pôde ser escrita (disco cheio, pipe fechado); a placa não foi mudada."},
    {ExitCode::kReportLost,
     "a placa foi gravada, mas a saída padrão ou a de erro não pôde ser escrita."},
    {ExitCode::kNotVerified,
     "a placa foi gravada, mas a conferência depois de gravar falhou: a placa não pôde ser lida "
     "de volta ou respondeu com outros valores que os gravados."},
}};

// An error that ends the command with its own exit code; the message is what the user reads.
class Failure : public Error {
 public:
  Failure(ExitCode code, const std::string& message) : Error(message), code_(code) {}
  ExitCode code() const { return code_; }

 private:
  ExitCode code_;
};

}  // namespace ventrel::cli
