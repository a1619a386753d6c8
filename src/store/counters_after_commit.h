// Counters a stored document consumes, raised only once its rows are committed.
//
// Dajdor.set lies outside the engine's journal, so a counter cannot be written
// in the same unit as the rows: the numbers are read inside the data
// directory's write transaction (its lock serialises every workstation), the
// rows written and committed, and only then are the counters raised past the
// numbers used, in one rewrite that never lowers one. A crash before the
// commit leaves both as they were; one after it leaves the counters behind,
// which the next document notices from the rows it finds. So no number is
// skipped nor handed out twice.
#pragma once

#include "store/settings_file.h"

#include <QList>
#include <QString>

namespace dajdor {

class CountersAfterCommit {
 public:
  explicit CountersAfterCommit(SettingsFile& settings) : settings_(settings) {}

  // After the commit, counter `key` of `section` ends past `used`.
  void raisePast(const QString& section, const QString& key, qint64 used) {
    floors_.append({section, key, used + 1});
  }

  // After the commit: every counter raised. Returns "" or, when the settings
  // file could not be written (a full disk), a message telling that the
  // document is stored all the same and the next one still gets new numbers.
  QString publish() noexcept;

 private:
  SettingsFile& settings_;
  QList<SettingsFile::CounterFloor> floors_;
};

}  // namespace dajdor
