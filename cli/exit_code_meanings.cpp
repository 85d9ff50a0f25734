/*
 * Keeps a constant table that pairs exit codes, as plain ints, with their Portuguese texts, and
 * lends it out as a view.
 */
#include "cli/exit_code_meanings.h"

#include <array>

#include "cli/exit_codes.h"

namespace ventrel::cli {

namespace {

// A scoped enum does not convert to int by itself.
constexpr int Code(ExitCode code) { return static_cast<int>(code); }

constexpr std::array<ExitCodeMeaning, 5> kMeanings = {{
    {Code(ExitCode::kDone), "concluído."},
    {Code(ExitCode::kBoard),
     "a placa não foi encontrada, ou uma ferramenta falhou ou não pôde ser iniciada, ou a placa "
     "respondeu com outros valores que os gravados."},
    {Code(ExitCode::kUsage), "uso incorreto ou valor fora da faixa; nada foi feito."},
    {Code(ExitCode::kFile),
     "um arquivo não pôde ser lido, gravado ou decodificado, ou a saída padrão ou a de erro não "
     "pôde ser escrita; a placa não foi mudada."},
    {Code(ExitCode::kReportLost),
     "a placa foi gravada, mas a saída padrão ou a de erro não pôde ser escrita."},
}};

}  // namespace

// The span points into static storage, so it stays valid for the whole run.
std::span<const ExitCodeMeaning> ExitCodeMeanings() { return kMeanings; }

}  // namespace ventrel::cli
