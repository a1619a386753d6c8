/*
 * Works only on the scratch copy in a given folder. The preparation deletes rows and files the
 * import must not see; the count and the duplicate check then query what is left. Each function
 * opens its own scratch database on the folder, so they share nothing but the files. The count and
 * the check reflect the preparation only when it ran first.
 */
#include "register/register_copy.h"

#include "register/register_source.h"
#include "store/engine/result_set.h"
#include "store/files.h"
#include "store/sql_helpers.h"

#include <QDir>
#include <QFile>

namespace dajdor::reg {
namespace {

// The register's tables the import never reads: removed so that neither the
// copy's size nor a damaged one of them can get in its way.
const QStringList& unreadTables() {
  static const QStringList names{"Cap1",   "Cap2B", "Cap2BTitulari", "Cap2BPoze", "Cap2C", "Cap3",  "Cap4A",
                                 "Cap4B",  "Cap4C", "Cap5A",         "Cap5B",     "Cap5C", "Cap5D", "Cap6",
                                 "Cap8",   "Cap9",  "Cap10A",        "Cap10B",    "Cap12", "Cap13", "Log"};
  return names;
}

// The copy is scratch: no journal, no lock, nothing of the town hall's.
engine::Database openCopy(const QString& dir) { return engine::Database(dir.toStdString(), engine::Database::Mode::Scratch); }

}  // namespace

// QTemporaryDir replaces the trailing XXXXXX with characters of its own when it creates the
// folder.
RegisterWorkDir::RegisterWorkDir(const QString& prefix) : dir_(QDir::temp().filePath(prefix + "-XXXXXX")) {}

void PrepareRegisterCopy(const QString& dir, int workYear, Interaction& ui) {
  // Five steps in all: one for the households, one per year table (even an absent one) and one for
  // the removed files.
  ProgressScope progress(ui, QStringLiteral("Pregatire baza..."), 5);
  // The first delete drops cancelled households and roles that are empty or sort as text before
  // "1": "0" and "-5" go, while "1A" and "20" stay.
  engine::Database copy = openCopy(dir);
  // The comparison with "1" is a text comparison: roles that sort before "1" are no roles.
  sql::execute(copy, QStringLiteral("DELETE FROM %1\nWHERE ANULAT=\"DA\"\nOR (ROL=\"\" OR ROL<\"1\")")
                         .arg(sql::table(dir, source::Identificare)));
  progress.step();
  for (const QString& file : {source::Cap2A, source::Cap7, source::Cap11}) {
    // A year table missing from the copy is skipped rather than treated as an error.
    if (copy.tableExists(sql::tablePath(dir, file).toStdString()))
      sql::execute(copy, QStringLiteral("DELETE FROM %1\nWHERE ANUL<>%2").arg(sql::table(dir, file), sql::number(workYear)));
    progress.step();
  }
  for (const QString& name : unreadTables()) {
    // Only the file <name>.dbf in the copy's folder is removed; a name with no such file is passed
    // over, and a failed removal is not reported.
    const QString path = fileInDir(dir, name + ".dbf");
    if (QFileInfo::exists(path)) QFile::remove(path);
  }
  progress.step();
}

std::int64_t CountRegisterPositions(const QString& dir) {
  engine::Database copy = openCopy(dir);
  // Counts every row of Identificare, with no join to Volume.
  return sql::scalar(copy, QStringLiteral("SELECT Count(*) AS TOT FROM %1").arg(sql::table(dir, source::Identificare)));
}

QString FindDuplicateRoles(const QString& dir) {
  engine::Database copy = openCopy(dir);
  // Groups by locality and role over households whose volume exists, and keeps only groups of two
  // or more.
  const auto groups = sql::query(copy, QStringLiteral("SELECT I.ROL, V.LOCALIT, Count(*) AS NR\n"
                                                      "FROM %1 I,\n%2 V\n"
                                                      "WHERE I.IDVOL=V.IDVOL\n"
                                                      "GROUP BY V.LOCALIT, I.ROL\n"
                                                      "HAVING Count(*)>1\n"
                                                      "ORDER BY V.LOCALIT, I.ROL")
                                           .arg(sql::table(dir, source::Identificare), sql::table(dir, source::Volume)));
  // Only the first group, in locality then role order, decides: a blank locality there returns
  // empty even when later groups have one.
  if (groups->isEmpty()) return {};
  groups->first();
  const QString locality = QString::fromStdString(groups->asText("LOCALIT")).trimmed();
  if (locality.isEmpty()) return {};
  // The count is of duplicated pairs, not of rows: a role found three times in one locality plus
  // another found twice elsewhere gives 2. Lines are separated by \r.
  return QStringLiteral("Exista in baza RA %1 de ROL-uri dublate!!\rDe exemplu, localitatea %2 ROL %3!\r"
                        "Corectati in RA si mai reveniti!")
      .arg(groups->rowCount())
      .arg(locality, QString::fromStdString(groups->asText("ROL")).trimmed());
}

}  // namespace dajdor::reg
