/*
 * Reads each household joined to its volume and fills a RegisterHousehold from the columns that
 * the volume type selects. The address is then assembled from the street and number picked here.
 * fieldText lets a column the copy lacks read as empty instead of failing.
 */
#include "register/register_households.h"

#include "register/register_source.h"
#include "store/engine/result_set.h"
#include "store/sql_helpers.h"

#include <string>

namespace dajdor::reg {

QString fieldText(const engine::RowSource& rows, const char* field) {
  const int column = rows.columnIndex(field);
  // Reads the row the source is positioned on, so callers must move the cursor first.
  return column < 0 ? QString() : QString::fromStdString(rows.value(rows.position(), column).toString());
}

std::vector<RegisterHousehold> readHouseholds(engine::Database& copy, const QString& dir) {
  const auto rows = sql::query(copy, QStringLiteral("SELECT I.*, V.LOCALIT, V.TIPRA\nFROM %1 I,\n%2 V\nWHERE I.IDVOL=V.IDVOL")
                                         .arg(sql::table(dir, source::Identificare), sql::table(dir, source::Volume)));
  std::vector<RegisterHousehold> households;
  households.reserve(rows->rowCount());
  for (rows->first(); !rows->eof(); rows->next()) {
    RegisterHousehold h;
    h.idid = rows->asInt("IDID");
    h.locality = fieldText(*rows, "LOCALIT");
    h.role = fieldText(*rows, "ROL");
    h.type = static_cast<int>(rows->asInt("TIPRA"));
    // Types 1 and 2 are people, 3 and 4 legal persons; another type has no
    // name, code or address of its own.
    const std::string type = std::to_string(h.type);
    if (h.type == 1 || h.type == 2) {
      h.name = fieldText(*rows, "NUME1");
      h.code = fieldText(*rows, "CNP1");
    } else if (h.type == 3 || h.type == 4) {
      h.name = fieldText(*rows, h.type == 3 ? "NUME3" : "NUME4");
      h.code = fieldText(*rows, "NUIR");
    }
    // The street and number columns carry the type as a suffix: type 3 reads STRADA3 and NR3.
    if (h.type >= source::kFirstVolumeType && h.type <= source::kLastVolumeType) {
      h.street = fieldText(*rows, ("STRADA" + type).c_str());
      h.number = fieldText(*rows, ("NR" + type).c_str());
    }
    households.push_back(std::move(h));
  }
  return households;
}

QString householdAddress(const RegisterHousehold& h) {
  QString a = h.street.trimmed();
  // Appends a trailing space that is trimmed below when no number follows, giving "str. Morii"
  // rather than "str. Morii ".
  if (!a.isEmpty()) a = QStringLiteral("str. ") + a + QLatin1Char(' ');
  if (!h.number.trimmed().isEmpty()) a += QStringLiteral("nr.") + h.number.trimmed();
  return a.trimmed();
}

}  // namespace dajdor::reg
