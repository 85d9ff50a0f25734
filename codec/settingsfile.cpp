#include "codec/settingsfile.h"

#include <string>

#include "codec/fieldreader.h"

namespace ventrel {

std::string BuildFileRecord(const RepeaterSettings& settings) {
  std::string record = FlagField(settings.beaconAtivo);
  record += PadRight(UpperCase(settings.indicativo), ' ', 6);
  record += DecimalField(settings.intervaloMin, 2);
  record += DecimalField(settings.tonalidadeCW, 1);
  record += DecimalField(settings.velocidadeCW, 1);
  record += DecimalField(settings.beep, 1);
  record += DecimalField(settings.totSeg, 3);
  record += FlagField(settings.beepRotativo);
  record += DecimalField(settings.rabichoMs, 4);
  return record;
}

namespace {

std::string IncompleteRecord(std::size_t actualBytes) {
  return "Arquivo de configuração incompleto: " + std::to_string(actualBytes) + " bytes, " +
         std::to_string(kFileRecordBytes) + " esperados.";
}

}  // namespace

RepeaterSettings ParseFileRecord(std::string_view record) {
  const detail::FieldReader reader(record, IncompleteRecord);
  RepeaterSettings s;
  s.beaconAtivo = reader.Flag(1);
  s.indicativo = std::string(reader.Field(2, 6));
  s.intervaloMin = reader.Number(8, 2);
  s.tonalidadeCW = reader.Number(10, 1);
  s.velocidadeCW = reader.Number(11, 1);
  s.beep = reader.Number(12, 1);
  s.totSeg = reader.Number(13, 3);
  s.beepRotativo = reader.Flag(16);
  s.rabichoMs = reader.Number(17, 4);
  return s;
}

std::string DecodeSettingsFile(std::string_view fileBytes) {
  return DecodeBase64Text(Trim(fileBytes));
}

}  // namespace ventrel
