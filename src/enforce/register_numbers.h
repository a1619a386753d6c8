// The numbers of the enforcement registers: "IDSOM" (also the summons number),
// "IDCONF" and the confirmation number "CONFNR", all of section "SERVER".
//
// Dajdor.set lies outside the engine's journal, so, as for receipts, a number
// is taken inside the data directory's write transaction (whose lock
// serialises every workstation) from the counter, raised past what the
// register's rows already hold; the counter is raised past it only after the
// commit, under the settings file's lock. A crash before the commit leaves the
// number free for the next document; one after it leaves the counter behind,
// and the rows then tell the next document to pass over it. So no number is
// skipped nor handed out twice.
#pragma once

#include "store/settings_file.h"

#include <QList>
#include <QString>

namespace dajdor::enforce {

class RegisterNumbers {
 public:
  explicit RegisterNumbers(SettingsFile& settings) : settings_(settings) {}

  // The counter's value, or `atLeast` when the rows already hold the
  // counter's value or more. Throws StoreError when the counter is not a number.
  qint64 take(const QString& key, qint64 atLeast);
  // The counter's value as stored (what the next take would start from).
  qint64 stored(const QString& key) const;

  // After the commit: every counter past the number taken. Returns "" or, when
  // the settings file could not be written, a message saying the document is
  // stored all the same.
  QString publish() noexcept;

 private:
  SettingsFile& settings_;
  QList<SettingsFile::CounterFloor> taken_;
};

}  // namespace dajdor::enforce
