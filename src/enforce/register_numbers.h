// The numbers of the enforcement registers: "IDSOM" (also the summons number),
// "IDCONF" and the confirmation number "CONFNR", all of section "SERVER".
// As for receipts (store/counters_after_commit.h), a number is taken inside the
// data directory's write transaction, raised past what the register's rows
// already hold, and the counter is raised past it only after the commit.
#pragma once

#include "store/counters_after_commit.h"
#include "store/settings_file.h"

#include <QString>

namespace dajdor::enforce {

class RegisterNumbers {
 public:
  explicit RegisterNumbers(SettingsFile& settings) : settings_(settings), published_(settings) {}

  // The counter's value, or `atLeast` when the rows already hold the
  // counter's value or more. Throws StoreError when the counter is not a number.
  qint64 take(const QString& key, qint64 atLeast);
  // The counter's value as stored (what the next take would start from).
  qint64 stored(const QString& key) const;

  // After the commit: every counter past the number taken. Returns "" or, when
  // the settings file could not be written, a message saying the document is
  // stored all the same.
  QString publish() noexcept { return published_.publish(); }

 private:
  SettingsFile& settings_;
  CountersAfterCommit published_;
};

}  // namespace dajdor::enforce
