/*
 * Copies a data directory into a temporary Data folder that is removed with the object, and opens
 * a directory's database, settings file and rates.
 */
#include "commune_copy.h"

#include "admin/settings_store.h"
#include "store/files.h"
#include "store/sql_helpers.h"
#include "store/version.h"

#include <QDir>

#include <cstdio>

namespace bench {

bool CommuneCopy::make(const QString& from) {
  dir_ = scratch_.filePath("Data");
  if (QDir().mkpath(dir_) && dajdor::CopyDirectory(from, dir_)) return true;
  std::fprintf(stderr, "cannot copy %s\n", qPrintable(from));
  return false;
}

// Rates are loaded from db and settings, so those two members must stay declared before rates.
OpenedCommune::OpenedCommune(const QString& dir)
    : db(dir.toStdString()),
      settings(dajdor::sql::tablePath(dir, dajdor::SettingsFile::kFileName)),
      rates(dajdor::admin::LoadSettings({db, settings, "ADMIN", dajdor::kWorkYear})) {}

}  // namespace bench
