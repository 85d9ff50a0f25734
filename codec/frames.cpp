#include "codec/frames.h"

#include <string>

#include "codec/fieldreader.h"
#include "codec/morse.h"

namespace ventrel {

std::string BuildWriteFrame(const RepeaterSettings& settings) {
  std::string frame = "}";
  frame += FlagField(settings.beaconAtivo);
  // A callsign longer than six characters keeps its whole Morse text and shifts the fields after
  // it.
  frame += PadRight(MorseEncode(settings.indicativo), ' ', kMorseFieldBytes);
  frame += DecimalField(settings.intervaloMin, 2);
  frame += DecimalField(settings.tonalidadeCW, 1);
  frame += DecimalField(settings.velocidadeCW, 1);
  frame += DecimalField(settings.beep, 1);
  frame += DecimalField(settings.totSeg, 3);
  frame += FlagField(settings.beepRotativo);
  frame += DecimalField(settings.rabichoMs, 4);
  return frame;
}

std::string BuildSendArgument(const RepeaterSettings& settings) {
  std::string argument = "\"";
  argument += BuildWriteFrame(settings);
  argument += '"';
  return argument;
}

namespace {

std::string IncompleteReply(std::size_t actualBytes) {
  return "Resposta da placa incompleta: " + std::to_string(actualBytes) + " bytes recebidos, " +
         std::to_string(kWriteFrameBytes) + " esperados.";
}

}  // namespace

BoardReply ParseBoardReply(std::string_view reply) {
  const detail::FieldReader reader(reply, IncompleteReply);
  BoardReply result;
  RepeaterSettings& s = result.settings;
  s.beaconAtivo = reader.Flag(2);
  result.morseText = std::string(Trim(reader.Field(3, kMorseFieldBytes)));
  s.indicativo = MorseDecode(result.morseText);
  s.intervaloMin = reader.Number(39, 2);
  s.tonalidadeCW = reader.Number(41, 1);
  s.velocidadeCW = reader.Number(42, 1);
  s.beep = reader.Number(43, 1);
  s.totSeg = reader.Number(44, 3);
  s.beepRotativo = reader.Flag(47);
  s.rabichoMs = reader.Number(48, 4);
  return result;
}

}  // namespace ventrel
