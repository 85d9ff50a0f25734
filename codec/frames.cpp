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
  frame += detail::BuildTailFields(settings);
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
  detail::ReadTailFields(reader, 39, s);
  return result;
}

}  // namespace ventrel
