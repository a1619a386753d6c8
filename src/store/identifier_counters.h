// The identifier counters of section "SERVER" of Dajdor.set and the table
// fields that hold their values, and the one way new identifiers are handed out.
//
// A counter only proposes: every reservation takes the larger of the counter
// and the highest value any of its tables holds + 1, under the data directory's
// write lock and the settings file's lock (always taken in that order), so a
// lost, stale or copied-back settings file never hands out an identifier that
// is already in use. The tables' highest values are kept in memory by the
// engine, so a reservation costs no pass over the rows.
#pragma once

#include "store/engine/database.h"
#include "store/settings_file.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dajdor {

struct IdentifierField {
  QString table;  // file in the data directory
  QString field;
};

struct IdentifierCounter {
  QString key;  // of section "SERVER"
  QList<IdentifierField> holders;
};

// Every counter that keys a table, with every table field holding its values
// (the owning table first, then the snapshots and copies that refer to it).
const QList<IdentifierCounter>& identifierCounters();

class IdentifierCounters {
 public:
  IdentifierCounters(engine::Database& db, QString dataDir, SettingsFile& settings);

  // `count` consecutive new values of counter `key`; returns the first and
  // leaves the counter past the last. Throws StoreError when the counter is
  // not a number or the settings file cannot be written (a full disk), and
  // engine::Error when a holder table cannot be read: nothing is handed out then.
  qint64 reserve(const QString& key, qint64 count = 1);

  // The highest value the holders of `key` hold + 1; 1 when they hold none.
  // Holder tables not created yet count as empty.
  qint64 firstUnused(const QString& key);

  // Start-up: raises every counter to its firstUnused, never lowering one.
  // Returns a line per counter that could not be primed; empty when all were.
  QStringList prime();

 private:
  engine::Database& db_;
  QString dataDir_;
  SettingsFile& settings_;
};

}  // namespace dajdor
