/*
 * Maps each "SERVER" counter key to the table fields that hold its values, and hands out
 * identifiers by combining the settings counter with the largest value those fields hold.
 * firstUnused asks the engine for each holder's largest value. reserve wraps
 * SettingsFile::reserveCounter in a transaction of its own when none is open and passes
 * firstUnused to it as a callback. prime raises every counter at start-up, collecting problems
 * rather than stopping at the first.
 */
#include "store/identifier_counters.h"

#include "store/sql_helpers.h"
#include "store/store_error.h"
#include "store/table_names.h"

#include <algorithm>
#include <optional>

namespace dajdor {
namespace {

const QString kServer = QStringLiteral("SERVER");

// The key is matched without regard to case, and the entry returned carries the spelling from the
// list; an unknown key throws.
const IdentifierCounter& counterOf(const QString& key) {
  for (const IdentifierCounter& c : identifierCounters())
    if (c.key.compare(key, Qt::CaseInsensitive) == 0) return c;
  throw StoreError(QStringLiteral("Contorul %1 nu este un contor de identificatori.").arg(key));
}

}  // namespace

const QList<IdentifierCounter>& identifierCounters() {
  // A taxpayer's identifier stays on rows that outlive his deletion (debits,
  // vehicles, receipts, confirmations, summons): it is never given again.
  static const QList<IdentifierCounter> counters = {
      {"IDGOS",
       {{tables::Gospodar, "IDGOS"}, {tables::Datorii, "IDGOS"}, {tables::SoldCalc, "IDGOS"}, {tables::Debit, "IDGOS"},
        {tables::AutoDet, "IDGOS"}, {tables::Chitante, "IDGOS"}, {tables::Confirm, "IDGOS"}, {tables::Somatii, "IDGOS"}}},
      {"IDDAT", {{tables::Datorii, "IDDAT"}, {tables::UndelDat, "IDDAT"}}},
      {"IDRES", {{tables::SoldCalc, "IDRES"}, {tables::UndelSold, "IDRES"}}},
      {"IDDEB", {{tables::Debit, "IDDEB"}, {tables::UndelDebit, "IDDEB"}}},
      {"IDCHIT", {{tables::Chitante, "IDCHIT"}, {tables::ChitAnul, "IDCHIT"}}},
      {"IDRC", {{tables::RegCasa, "IDRC"}}},
      {"IDANUL",
       {{tables::UndelDat, "IDANUL"}, {tables::UndelSold, "IDANUL"}, {tables::UndelDebit, "IDANUL"},
        {tables::Chitante, "IDANUL"}}},
      {"IDCOD", {{tables::CODCL, "IDCOD"}}},
      {"IDCONF", {{tables::Confirm, "IDCONF"}}},
      {"IDDETA", {{tables::AutoDet, "IDDETA"}}},
      {"IDSOM", {{tables::Somatii, "IDSOM"}, {tables::SomDet, "IDSOM"}}},
      {"DEFZONE", {{tables::DefZone, "ID"}}},
  };
  return counters;
}

IdentifierCounters::IdentifierCounters(engine::Database& db, QString dataDir, SettingsFile& settings)
    : db_(db), dataDir_(std::move(dataDir)), settings_(settings) {}

qint64 IdentifierCounters::firstUnused(const QString& key) {
  // Starting at 1 makes holders with no values, or no tables, yield 1; with largest values 41 in
  // Datorii and 57 in UndelDat the result is 58.
  qint64 first = 1;
  for (const IdentifierField& holder : counterOf(key).holders) {
    const std::string path = sql::tablePath(dataDir_, holder.table).toStdString();
    // A holder table not created yet is skipped, as if it were empty.
    if (!db_.tableExists(path)) continue;
    const engine::Value largest = db_.largest(path, holder.field.toStdString());
    if (!largest.isNull()) first = std::max<qint64>(first, largest.toInt() + 1);
  }
  return first;
}

qint64 IdentifierCounters::reserve(const QString& key, qint64 count) {
  // The list's spelling of the key goes to the settings file, whatever case the caller used.
  const QString name = counterOf(key).key;
  // The data directory's lock first, as every transaction takes it before the
  // settings file's: no row can take a value between the look and the write.
  std::optional<engine::Transaction> locked;
  // Inside a caller's transaction its lock already covers this, and committing is left to the
  // caller.
  if (!db_.inTransaction()) locked.emplace(db_);
  // A count below 1 is reserved as 1.
  const qint64 first = settings_.reserveCounter(kServer, name, std::max<qint64>(count, 1),
                                                [&] { return firstUnused(name); });
  // Reached only when reserveCounter returned; a throw skips the commit.
  if (locked) locked->commit();
  return first;
}

QStringList IdentifierCounters::prime() {
  QStringList problems;
  QList<SettingsFile::CounterFloor> floors;
  for (const IdentifierCounter& c : identifierCounters()) {
    try {
      // The value read here is unused; a throw from this read or from firstUnused puts the key in
      // problems and leaves it out of floors.
      settings_.counterNumber(kServer, c.key);
      floors.append({kServer, c.key, firstUnused(c.key)});
    } catch (const std::exception& e) {
      problems.append(QStringLiteral("%1: %2").arg(c.key, sql::message(e)));
    }
  }
  try {
    // All floors go to the settings file in one call; if it fails, a single line without a key is
    // added.
    settings_.raiseCounters(floors);
  } catch (const std::exception& e) {
    problems.append(sql::message(e));
  }
  return problems;
}

}  // namespace dajdor
