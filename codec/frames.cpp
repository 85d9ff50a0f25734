/*
 * Builds the frame for the board and reads the board's reply by position. Counting from 1, the
 * flag is at 2, the Morse field at 3 to 38 and the numbers at 39 to 51, the latter through the
 * same helpers as the file record. Nothing here checks ranges.
 */
#include "codec/frames.h"

#include <string>

#include "codec/fieldreader.h"
#include "codec/fields.h"
#include "codec/morse.h"

namespace ventrel {

std::string BuildWriteFrame(const RepeaterSettings& settings) {
  // Six digits are the longest case: five signs and a space each make 36 bytes, just the width of
  // the field.
  return BuildWriteFrame(settings, MorseEncode(settings.indicativo));
}

std::string BuildWriteFrame(const RepeaterSettings& settings, std::string_view morseField) {
  std::string frame = "}";
  frame += FlagField(settings.beaconAtivo);
  // A Morse text longer than the field, which only a callsign of more than six characters gives,
  // stays whole and shifts the fields after it.
  frame += PadRight(morseField, ' ', kMorseFieldBytes);
  frame += detail::BuildValueFields(settings);
  return frame;
}

std::string BuildSendArgument(const RepeaterSettings& settings) {
  return BuildSendArgument(BuildWriteFrame(settings));
}

std::string BuildSendArgument(std::string_view frame) {
  std::string argument = "\"";
  argument += frame;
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
  // Byte 1 is not looked at, and a flag byte other than "1" reads as false.
  s.beaconAtivo = reader.Flag(2);
  result.morseField = std::string(reader.Field(3, kMorseFieldBytes));
  result.morseText = std::string(Trim(result.morseField));
  s.indicativo = MorseDecode(result.morseText);
  // 39 is 3 plus the 36 Morse bytes; the last number takes 48 to 51.
  detail::ReadValueFields(reader, 39, s);
  return result;
}

}  // namespace ventrel
