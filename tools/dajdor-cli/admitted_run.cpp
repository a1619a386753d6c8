// What an admitted command works with, and the readers and printers the
// commands share.
#include "cli.h"

#include "admin/settings_store.h"
#include "store/engine/result_text.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"
#include "store/version.h"

#include <QFile>

#include <sstream>

namespace dajdor::cli {

// Opens the database on the data directory at the first call and returns the same one afterwards.
engine::Database& Run::db() {
  if (!db_) db_ = std::make_unique<engine::Database>(dir.toStdString());
  return *db_;
}

// The temporary directory is made once and kept with the run, but its validity is checked on every
// call, so each caller gets either a usable path or a StoreError.
QString Run::scratch() {
  if (!scratch_) scratch_ = std::make_unique<QTemporaryDir>();
  if (!scratch_->isValid()) throw StoreError("Nu se poate crea un director temporar pentru tabelele de lucru.");
  return scratch_->path();
}

// Settings are read once per run and cached in rates_. They are loaded from a copy in the scratch
// directory, and when the original file is absent nothing is copied and the copy path is read as
// it stands.
const admin::Rates& Run::settingsCopy() {
  if (rates_) return *rates_;
  const QString copy = scratch() + "/" + SettingsFile::kFileName;
  const QString original = sql::tablePath(dir, SettingsFile::kFileName);
  if (QFile::exists(original) && !QFile::copy(original, copy))
    throw StoreError("Fisierul " + original + " nu poate fi citit.");
  SettingsFile settings(copy);
  admin::Rates rates = admin::LoadSettings({db(), settings, user.name, kWorkYear});
  admin::loadUserOptions(rates, settings, user.name);
  return rates_.emplace(std::move(rates));
}

QDate parseDay(const QString& text) { return QDate::fromString(text, "dd.MM.yyyy"); }

// Anything that is not a whole number above zero gives 0, the value callers refuse: "12" gives 12,
// while "-5", "0" and "12a" give 0.
std::int64_t positiveId(const QString& text) {
  bool ok = false;
  const std::int64_t n = text.toLongLong(&ok);
  return ok && n > 0 ? n : 0;
}

void printRows(engine::ResultSet& rows, QTextStream& out) {
  std::ostringstream text;
  engine::writeTabSeparated(rows, text);
  out << QString::fromStdString(text.str());
}

int StreamInteraction::message(const QString& title, const QString& text, int buttons, MessageKind) {
  const bool question = buttons & Button::Nu;
  if (!(question && answer_ == Answer::Da)) {
    err_ << title << ": " << QString(text).replace('\r', ' ') << "\n";
    err_.flush();
  }
  return question ? answer_ : Answer::Cancel;
}

void StreamInteraction::problem(const QString& text, const QString&) {
  err_ << text << "\n";
  err_.flush();
}

}  // namespace dajdor::cli
