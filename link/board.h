#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "codec/frames.h"
#include "codec/settings.h"
#include "link/runner.h"

namespace ventrel {

inline constexpr const char* kWrittenMessage = "Configurações enviadas com sucesso!";
inline constexpr const char* kBoardNotFoundMessage =
    "Erro: a placa controladora não foi encontrada.\nVerifique se a placa encontra-se ligada ao PC "
    "via USB e\nse o Driver USB está instalado!";
inline constexpr const char* kReadMessage = "Configurações carregadas!";
inline constexpr const char* kNoDataMessage =
    "Não há dados para ler!\n\nA sua placa controladora requer atualização de firmware para "
    "habilitar esta função.\nFaça contato com o fabricante para orientações para atualização.";

// "Interrompido. A placa pode ou não ter recebido o que foi enviado."
inline constexpr const char* kInterruptedMessage =
    "Interrompido. A placa pode ou não ter recebido o que foi enviado.";

// How long after the reaper's launch the read gives receive.exe before ending it itself.
inline constexpr std::chrono::milliseconds kReaperDelay{1000};
// A receive.exe run through Wine may take seconds to load while Wine starts its services, and the
// reaper's second counts from then.
inline constexpr std::chrono::milliseconds kReceiveGrace{15000};
// How long send.exe may take, for a frame or the read request, before it is ended: a stuck USB
// driver must not hold the program for ever.
inline constexpr std::chrono::milliseconds kSendLimit{15000};

// "Erro: send.exe não terminou em 15 segundos e foi encerrado.\nA placa pode ou não ter
// recebido <what>."
std::string ToolLimitMessage(const std::string& tool, std::chrono::milliseconds limit,
                             const std::string& what);

// What the window shows and applies after a board operation.
struct BoardOutcome {
  std::optional<std::string> displayText;  // replaces the config box when present
  std::optional<BoardReply> reply;         // parsed settings after a successful read
  std::string message;                     // the one message box
};

BoardOutcome WriteSettingsToBoard(ToolRunner& runner, const RepeaterSettings& settings);
// A frame sent as it is, judged as a write of settings is: for frames that settings alone do not
// make, such as a board's own Morse field written back.
BoardOutcome WriteFrameToBoard(ToolRunner& runner, const std::string& frame);
// Throws Error when a field of the reply does not convert; nothing is applied then.
BoardOutcome ReadSettingsFromBoard(ToolRunner& runner);

}  // namespace ventrel
