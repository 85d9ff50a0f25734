/*
 * Lays the settings out as the plain text record of a file and reads it back. Counting from 1, the
 * flag is at 1, the callsign at 2 to 7 and the numbers at 8 to 20. Base64 is undone as a separate
 * step before parsing.
 */
#include "codec/settingsfile.h"

#include <string>

#include "codec/base64.h"
#include "codec/fieldreader.h"
#include "codec/fields.h"

namespace ventrel {

std::string BuildFileRecord(const RepeaterSettings& settings) {
  std::string record = FlagField(settings.beaconAtivo);
  // Padding never cuts, so a callsign longer than six bytes would shift every number after it.
  record += PadRight(UpperCase(settings.indicativo), ' ', 6);
  record += detail::BuildValueFields(settings);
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
  detail::ReadValueFields(reader, 8, s);
  return s;
}

std::string DecodeSettingsFile(std::string_view fileBytes) {
  return DecodeBase64Text(Trim(fileBytes));
}

}  // namespace ventrel
