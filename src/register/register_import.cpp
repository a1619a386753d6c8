/*
 * Moves the prepared register copy into the taxpayer file inside one transaction. Households
 * become taxpayers first, and the links they leave behind (each IDID to its IDGOS, zone and rank)
 * are what the land and buildings steps look up; a household without a link is skipped there. Land
 * writes open and built-up land rows, buildings rewrites the buildings page, and completion gives
 * every taxpayer a row on seven pages. The village list is rewritten only after the commit.
 */
#include "register/register_import.h"

#include "register/register_households.h"
#include "register/register_land.h"
#include "register/register_source.h"
#include "register/taxpayer.h"
#include "register/taxpayer_rows.h"
#include "store/engine/cursor.h"
#include "store/engine/result_set.h"
#include "store/identifier_counters.h"
#include "store/lists.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/village_file.h"

#include <QHash>

#include <cmath>
#include <vector>

namespace dajdor::reg {
namespace {

using engine::Value;

Value text(const QString& value) { return Value::text(value.toStdString()); }
double numberOf(const engine::RowSource& rows, const QString& field) { return rows.field(field.toStdString()).toDouble(); }

// The taxpayer a household became, with the zone and rank of its locality.
struct Link {
  // Zero in the locality table; set to the taxpayer's IDGOS once a household is linked.
  std::int64_t idgos = 0;
  QChar zone;
  QString rank;
};

// The separator keeps apart pairs that plain joining would merge, such as village "AB" with role
// "C" and village "A" with role "BC".
QString matchKey(const QString& village, const QString& role) { return village + QChar(0x1F) + role; }

// Zone and rank of every locality of DefZone.dbf; the administration's defaults
// for the others.
class LocalityZones {
 public:
  // The zone table is read once, when the import is constructed. A zone that is not a single
  // land-zone letter falls back to the administration's default zone, which itself becomes 'A'
  // when it is not such a letter.
  LocalityZones(engine::Database& db, const QString& dataDir, const admin::Rates& rates)
      : defaultZone_(zoneLetter(rates.defaultZone(), 'A')), defaultRank_(rates.defaultRank()) {
    const auto rows = sql::query(db, QStringLiteral("SELECT LOCALIT, ZONA, RANG FROM %1").arg(sql::table(dataDir, tables::DefZone)));
    for (rows->first(); !rows->eof(); rows->next()) {
      const QString locality = fieldText(*rows, "LOCALIT");
      // When a locality is listed twice, its first row wins.
      if (!zones_.contains(locality))
        zones_.insert(locality, {0, zoneLetter(fieldText(*rows, "ZONA"), defaultZone_), fieldText(*rows, "RANG")});
    }
  }
  // A locality not in the table gets both defaults.
  Link of(const QString& locality) const { return zones_.value(locality, {0, defaultZone_, defaultRank_}); }

 private:
  static QChar zoneLetter(const QString& zone, QChar otherwise) {
    // The zone is trimmed and uppercased, so " b" counts as B, while "AB" or an empty zone takes
    // the fallback.
    const QString z = zone.trimmed().toUpper();
    return z.size() == 1 && kLandZones.contains(z) ? z.front() : otherwise;
  }
  QChar defaultZone_;
  QString defaultRank_;
  QHash<QString, Link> zones_;
};

class Import {
 public:
  Import(const RegisterImportTarget& target, const QString& dir, Interaction& ui)
      : target_(target),
        dir_(dir),
        ui_(ui),
        copy_(dir.toStdString(), engine::Database::Mode::Scratch),
        zones_(target.db, target.dataDir, target.rates) {}

  RegisterImportSummary households();
  void land(bool buildingsTaken);
  void buildings();
  void complete();

 private:
  // Each call opens the page table afresh for the work year.
  TaxpayerRows page(const QString& file) { return TaxpayerRows(target_.db, sql::tablePath(target_.dataDir, file), target_.workYear); }
  std::unique_ptr<engine::ResultSet> registerRows(const QString& file) {
    return sql::query(copy_, QStringLiteral("SELECT * FROM %1\nORDER BY IDID").arg(sql::table(dir_, file)));
  }
  bool hasTable(const QString& file) const { return copy_.tableExists(sql::tablePath(dir_, file).toStdString()); }
  QHash<std::int64_t, double> builtAreas();

  const RegisterImportTarget& target_;
  QString dir_;
  Interaction& ui_;
  engine::Database copy_;
  LocalityZones zones_;
  QHash<std::int64_t, Link> links_;  // by IDID
};

RegisterImportSummary Import::households() {
  const std::vector<RegisterHousehold> households = readHouseholds(copy_, dir_);
  ProgressScope progress(ui_, QStringLiteral("Identificare ..."), static_cast<int>(households.size()));
  const QString path = sql::tablePath(target_.dataDir, tables::Gospodar);
  const auto taxpayers = target_.db.openTable(path.toStdString());

  // Which taxpayer each household is: one already there (same village and
  // role), or a new one, whose IDGOS are then reserved in one block.
  QHash<QString, std::int64_t> existing;
  // Row index of each taxpayer by IDGOS, so a household can edit its taxpayer's row; rows appended
  // below are added to it as well.
  QHash<std::int64_t, std::size_t> rowOf;
  for (std::size_t row = 0; row < taxpayers->rowCount(); ++row) {
    taxpayers->moveTo(row);
    const std::int64_t idgos = taxpayers->asInt("IDGOS");
    // With a role given twice in a village, the first taxpayer is the one matched.
    const QString key = matchKey(fieldText(*taxpayers, "SATUL"), fieldText(*taxpayers, "ROL"));
    if (!existing.contains(key)) existing.insert(key, idgos);
    rowOf.insert(idgos, row);
  }
  QHash<QString, std::int64_t> added;  // key -> ordinal of the new taxpayer
  std::vector<std::int64_t> ordinals;
  for (const RegisterHousehold& h : households) {
    const QString key = matchKey(h.locality, h.role);
    if (existing.contains(key)) {
      // -1 marks a household that matches a taxpayer already in the file.
      ordinals.push_back(-1);
      continue;
    }
    // Households that share a key not yet in the file share one ordinal, and so one new taxpayer:
    // keys K1 (existing), K2, K2 give ordinals -1, 0, 0 and reserve a single IDGOS.
    if (!added.contains(key)) added.insert(key, added.size());
    ordinals.push_back(added.value(key));
  }
  // No counter is touched when nothing is new. Otherwise the new taxpayers take first, first + 1
  // and so on, in the order their keys first appear.
  const std::int64_t first =
      added.isEmpty() ? 0 : IdentifierCounters(target_.db, target_.dataDir, target_.settings).reserve("IDGOS", added.size());

  const Value no = text(yesNo(false));
  for (std::size_t n = 0; n < households.size(); ++n) {
    const RegisterHousehold& h = households[n];
    const std::int64_t idgos = ordinals[n] < 0 ? existing.value(matchKey(h.locality, h.role)) : first + ordinals[n];
    // In the K2 example, the second household finds the row the first one appended and edits it,
    // so the later household's name and address are the ones that remain.
    if (rowOf.contains(idgos)) {
      taxpayers->moveTo(rowOf.value(idgos));
      taxpayers->edit();
    } else {
      // A new taxpayer: no exemptions, no notes.
      taxpayers->append();
      taxpayers->setField("IDGOS", Value::integer(idgos));
      for (const char* exemption : {"SCCLAD", "SCCC", "SCTI", "SCAUTO"}) taxpayers->setField(exemption, no);
      taxpayers->setField("SCTE", Value::integer(0));
      taxpayers->setField("OBS", text({}));
    }
    taxpayers->setField("SATUL", text(h.locality));
    taxpayers->setField("ROL", text(h.role));
    taxpayers->setField("NUMEP", text(h.name));
    taxpayers->setField("CNP", text(h.code));
    taxpayers->setField("ADRESA", text(householdAddress(h)));
    // Type 3 and above is a legal person; type 0, which has no name or code, is stored as a
    // natural person.
    taxpayers->setField("TIP", text(h.type > 2 ? kLegalPerson : kNaturalPerson));
    // NOTAX is set to the "no" value for existing taxpayers as well as new ones.
    taxpayers->setField("NOTAX", no);
    taxpayers->post();
    // The appended row is taken to be the last one. It is recorded so that a later household with
    // the same key edits it instead of appending again.
    if (!rowOf.contains(idgos)) rowOf.insert(idgos, taxpayers->rowCount() - 1);
    Link link = zones_.of(h.locality);
    link.idgos = idgos;
    // Keyed by the register's IDID; land and buildings find their taxpayer only through this.
    links_.insert(h.idid, link);
    progress.step();
  }
  // Counts the households read and the new taxpayers created, which can be fewer than the
  // households that created them.
  return {static_cast<int>(households.size()), static_cast<int>(added.size())};
}

// The built area of each taxpayer's buildings page as it stands, m².
QHash<std::int64_t, double> Import::builtAreas() {
  QHash<std::int64_t, double> areas;
  // Read from the target's page, not from the register.
  const auto rows = sql::query(target_.db, QStringLiteral("SELECT IDGOS, C1S, C2S, C3S, C4S, C5S, C6S, C7S, C8S, CAS, CAS2 FROM %1")
                                               .arg(sql::table(target_.dataDir, tables::Pag2)));
  for (std::size_t row = 0; row < rows->rowCount(); ++row) {
    double area = 0;
    // Column 0 is IDGOS; every other selected column is summed, covering the eight building areas
    // and both annex areas.
    for (std::size_t column = 1; column < rows->columnCount(); ++column) area += rows->value(row, column).toDouble();
    // When two rows share one IDGOS, the later row's sum is kept.
    areas.insert(rows->value(row, 0).toInt(), area);
  }
  return areas;
}

RegisterLand landOf(const engine::RowSource& row) {
  RegisterLand land;
  for (int n = 1; n <= source::kLandCategories; ++n) {
    // Category n reads EXTRAn and INTRAn into index n - 1.
    land.outside[static_cast<std::size_t>(n - 1)] = numberOf(row, QStringLiteral("EXTRA%1").arg(n));
    land.inside[static_cast<std::size_t>(n - 1)] = numberOf(row, QStringLiteral("INTRA%1").arg(n));
  }
  return land;
}

// Cap11's values S1 ... S19 of the current row (index 0 is S1).
std::array<double, source::kLastAnnexValue> buildingValues(const engine::RowSource& row) {
  std::array<double, source::kLastAnnexValue> s{};
  for (int n = 1; n <= source::kLastAnnexValue; ++n) s[static_cast<std::size_t>(n - 1)] = numberOf(row, QStringLiteral("S%1").arg(n));
  return s;
}

// The area the buildings and annexes stand on, hundredths of a square metre.
double coveredArea(const std::array<double, source::kLastAnnexValue>& s) {
  double area = 0;
  // Building k's area is the first of its three values, S(3k-2): S1 for the first building, S4 for
  // the second. All the annex values are then added.
  for (int k = 1; k <= source::kBuildings; ++k) area += s[static_cast<std::size_t>(3 * k - 3)];
  for (int n = source::kFirstAnnexValue; n <= source::kLastAnnexValue; ++n) area += s[static_cast<std::size_t>(n - 1)];
  return area;
}

void Import::land(bool buildingsTaken) {
  // A copy without Cap2A imports no land at all, built-up land included.
  if (!hasTable(source::Cap2A)) return;
  const auto rows = registerRows(source::Cap2A);
  {
    ProgressScope progress(ui_, QStringLiteral("Import extravilan..."), static_cast<int>(rows->rowCount()));
    // Open-land rows go to Pag1 for each Cap2A row whose household was linked, using the zone of
    // that household's locality.
    TaxpayerRows open = page(tables::Pag1);
    for (rows->first(); !rows->eof(); rows->next(), progress.step()) {
      const auto link = links_.constFind(rows->asInt("IDID"));
      if (link != links_.cend()) open.put(link->idgos, openLandColumns(landOf(*rows), link->zone));
    }
  }
  // Built-up land only for households with a Cap11 row.
  QHash<std::int64_t, QList<double>> covered;  // by IDID, one per Cap11 row
  // Each Cap11 row of a household adds one covered area, so a household with two Cap11 rows gets
  // two built-up land rows and one with none gets none.
  if (hasTable(source::Cap11)) {
    const auto cap11 = registerRows(source::Cap11);
    for (cap11->first(); !cap11->eof(); cap11->next()) covered[cap11->asInt("IDID")].append(coveredArea(buildingValues(*cap11)));
  }
  // Taken before buildings() runs, so it reflects the buildings page as it stood before this
  // import.
  const QHash<std::int64_t, double> built = builtAreas();
  ProgressScope progress(ui_, QStringLiteral("Import intravilan..."), static_cast<int>(rows->rowCount()));
  TaxpayerRows inside = page(tables::Pag4);
  for (rows->first(); !rows->eof(); rows->next(), progress.step()) {
    const std::int64_t idid = rows->asInt("IDID");
    const auto link = links_.constFind(idid);
    if (link == links_.cend()) continue;
    const RegisterLand land = landOf(*rows);
    for (const double hundredths : covered.value(idid)) {
      // With buildings imported, the area is the Cap11 row's own, converted from hundredths: 12050
      // becomes 120.5 m². Otherwise it is the taxpayer's whole existing built area, the same for
      // each Cap11 row.
      const double buildings = buildingsTaken ? hundredths / 100 : built.value(link->idgos);
      inside.put(link->idgos, builtLandColumns(land, link->zone, yardArea(land, buildings)));
    }
  }
}

void Import::buildings() {
  // Without Cap11 the buildings page is left as it is.
  if (!hasTable(source::Cap11)) return;
  const auto rows = registerRows(source::Cap11);
  ProgressScope progress(ui_, QStringLiteral("Transfer Cladiri.."), static_cast<int>(rows->rowCount()));
  TaxpayerRows pages = page(tables::Pag2);
  engine::DayNumber firstDay = 0;
  // The revaluation dates reset below are 1 January of the work year.
  engine::dayFromDate(target_.workYear, 1, 1, firstDay);
  const Value zero = Value::integer(0), no = text(yesNo(false)), evaluated = Value::date(firstDay);
  for (rows->first(); !rows->eof(); rows->next(), progress.step()) {
    const auto link = links_.constFind(rows->asInt("IDID"));
    if (link == links_.cend()) continue;
    const Value zone = text(link->zone), rank = text(link->rank);
    const std::int64_t idgos = link->idgos;
    ColumnValues annexes;
    // Defaults for both annex lines, CAS... and CAS2..., are given to ensure for the taxpayer's
    // row. seek then makes that row the one field() reads below.
    for (const QString& suffix : {QString(), QStringLiteral("2")})
      annexes << ColumnValues{{"CAS" + suffix, zero}, {"CAA" + suffix, zero}, {"CAC" + suffix, Value::integer(1)},
                              {"CAZ" + suffix, zone}, {"CAR" + suffix, rank}};
    pages.ensure(idgos, annexes);
    pages.seek(idgos);

    // Every building line cleared; the legal-person lines without a value, and
    // the annex values without a revaluation mark, start afresh.
    ColumnValues values;
    for (int i = 1; i <= 8; ++i) {
      const QString c = QStringLiteral("C%1").arg(i);
      values << ColumnValues{{c + "S", zero}, {c + "A", zero}, {c + "C", zero}, {c + "Z", zone}, {c + "R", rank},
                             {QStringLiteral("NR%1").arg(i), Value::integer(1)}};
    }
    for (int j = 1; j <= 12; ++j) {
      // A value of 1 or more is kept along with its mark and date; a lower one is reset.
      if (pages.field(QStringLiteral("V%1").arg(j)).toDouble() >= 1) continue;
      values << ColumnValues{{QStringLiteral("V%1").arg(j), zero}, {QStringLiteral("AM%1").arg(j), no},
                             {QStringLiteral("DINV%1").arg(j), evaluated}};
    }
    for (int n = 1; n <= 2; ++n) {
      // A non-blank revaluation mark keeps the annex value.
      if (!QString::fromStdString(pages.field(QStringLiteral("AMA%1").arg(n)).toString()).trimmed().isEmpty()) continue;
      values << ColumnValues{{QStringLiteral("VA%1").arg(n), zero}, {QStringLiteral("AMA%1").arg(n), no},
                             {QStringLiteral("DINVA%1").arg(n), evaluated}};
    }

    // The register's building k becomes the taxpayer's k-th dwelling.
    const auto s = buildingValues(*rows);
    // Rounds S(n) to the nearest whole number.
    const auto at = [&](int n) { return std::llround(s[static_cast<std::size_t>(n - 1)]); };
    // Building k takes S(3k-2) as its area, S(3k-1) as its material and S(3k) as its year, added
    // after the clearing of all eight lines; for k = 2 that is S4, S5 and S6. A material of 3 or
    // more sets the material column to 1, a lower one to 0.
    for (int k = 1; k <= source::kBuildings; ++k) {
      const QString c = QStringLiteral("C%1").arg(k);
      values << ColumnValues{{c + "S", Value::decimal(at(3 * k - 2), 2)},
                             {c + "A", Value::integer(at(3 * k))},
                             {c + "C", Value::integer(at(3 * k - 1) >= 3 ? 1 : 0)},
                             {QStringLiteral("NR%1").arg(k), Value::integer(k)}};
    }
    double annex = 0;
    for (int n = source::kFirstAnnexValue; n <= source::kLastAnnexValue; ++n) annex += s[static_cast<std::size_t>(n - 1)];
    // A negative annex sum leaves the annex area as it was.
    if (annex >= 0) {
      // An annex page that had no area takes the first building's year and material.
      if (pages.field("CAS").toDouble() == 0)
        values << ColumnValues{{"CAA", Value::integer(at(3))}, {"CAC", Value::integer(at(2) >= 3 ? 1 : 0)},
                               {"CAZ", zone}, {"CAR", rank}};
      // The summed annex area is rounded to a whole number and passed as a decimal with scale 2,
      // like the building areas.
      values.append({"CAS", Value::decimal(std::llround(annex), 2)});
    }
    // All the gathered columns go to the seeked row in one write.
    pages.write(values);
  }
}

void Import::complete() {
  // Pages are completed in this order; pages not listed here get no rows from the import.
  const struct {
    const QString& file;
    const char* text;
  } pages[] = {{tables::Pag5, "Completare Cap.5 ..."}, {tables::Pag1, "Completare Cap.1 ..."},
               {tables::Pag2, "Completare Cap.2 ..."}, {tables::Pag4, "Completare Cap.4 ..."},
               {tables::Pag6, "Completare Cap.6 ..."}, {tables::Pag7, "Completare Cap.7 ..."},
               {tables::Pag8, "Completare Cap.8 ..."}};
  const TaxpayerRows taxpayers = page(tables::Gospodar);
  for (const auto& p : pages) {
    ProgressScope progress(ui_, QString::fromLatin1(p.text), static_cast<int>(taxpayers.count()));
    TaxpayerRows rows = page(p.file);
    // Each taxpayer of Gospodar, whether imported or already there, gets a row on each listed page
    // through ensure.
    for (std::size_t row = 0; row < taxpayers.count(); ++row, progress.step()) rows.ensure(taxpayers.idgosAt(row));
  }
}

}  // namespace

RegisterImportSummary ImportFromRegister(const RegisterImportTarget& target, const QString& dir,
                                         const RegisterSelection& selection, Interaction& ui) {
  // Constructing the import reads the zone table and opens the copy before the transaction begins.
  Import import(target, dir, ui);
  engine::Transaction transaction(target.db);
  const RegisterImportSummary summary = import.households();
  // The buildings flag tells land whether covered areas come from Cap11 or from the existing
  // buildings page.
  if (selection.land) import.land(selection.buildings);
  if (selection.buildings) import.buildings();
  import.complete();
  // If any step above throws, this commit is never reached.
  transaction.commit();
  // Written after the commit, from the distinct SATUL values of all taxpayers.
  writeVillageFile(target.dataDir,
                   distinctValues(target.db, sql::tablePath(target.dataDir, tables::Gospodar), QStringLiteral("SATUL")));
  return summary;
}

}  // namespace dajdor::reg
