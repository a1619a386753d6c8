/*
 * Describes the layouts of the register's five source tables and creates them empty in a folder.
 * Small helpers build character and decimal fields, and loops add the numbered repeating fields.
 * tables() builds the list once, on its first call, as a function-local static. createTables
 * issues one CREATE TABLE per layout, in the list's order.
 */
#include "register/register_source.h"

#include "store/sql_helpers.h"

namespace dajdor::reg::source {
namespace {

schema::Field chr(const QString& name, int size) { return {name, schema::FieldType::Char, size, 0}; }
schema::Field dec(const QString& name, int digits) { return {name, schema::FieldType::Decimal, digits, 0}; }

schema::Table identificare() {
  schema::Table t{Identificare,
                  {dec("IDID", 10), dec("IDVOL", 10), chr("ROL", 10), chr("ANULAT", 2), chr("NUME1", 60),
                   chr("CNP1", 13), chr("NUME3", 60), chr("NUME4", 60), chr("NUIR", 13)},
                  false};
  // One STRADA/NR pair is added per volume type, from kFirstVolumeType to kLastVolumeType
  // inclusive.
  for (int type = kFirstVolumeType; type <= kLastVolumeType; ++type)
    t.fields << chr(QStringLiteral("STRADA%1").arg(type), 60) << chr(QStringLiteral("NR%1").arg(type), 10);
  return t;
}

schema::Table cap2a() {
  schema::Table t{Cap2A, {dec("IDID", 10), dec("ANUL", 4)}, false};
  // All the EXTRA fields come first, then all the INTRA fields, each numbered 1 to
  // kLandCategories.
  for (const char* area : {"EXTRA", "INTRA"})
    for (int n = 1; n <= kLandCategories; ++n) t.fields << dec(QStringLiteral("%1%2").arg(area).arg(n), 10);
  return t;
}

schema::Table cap11() {
  schema::Table t{Cap11, {dec("IDID", 10), dec("ANUL", 4)}, false};
  // The fields run S1 to S{kLastAnnexValue}, numbered from 1.
  for (int n = 1; n <= kLastAnnexValue; ++n) t.fields << dec(QStringLiteral("S%1").arg(n), 10);
  return t;
}

}  // namespace

const QList<schema::Table>& tables() {
  static const QList<schema::Table> layouts{
      identificare(),
      {Volume, {dec("IDVOL", 10), chr("LOCALIT", 40), dec("TIPRA", 1)}, false},
      cap2a(),
      cap11(),
      {Cap7, {dec("IDID", 10), dec("ANUL", 4)}, false},
  };
  return layouts;
}

void createTables(engine::Database& db, const QString& dir) {
  for (const schema::Table& t : tables())
    sql::execute(db, QStringLiteral("CREATE TABLE ") + sql::table(dir, t.file) + t.createList());
}

}  // namespace dajdor::reg::source
