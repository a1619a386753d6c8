// A commune of gen-commune copied into a temporary folder, so that a benchmark
// that writes leaves the commune as it was, and opened as the program opens it.
#pragma once

#include "admin/rates.h"
#include "store/engine/database.h"
#include "store/settings_file.h"

#include <QString>
#include <QTemporaryDir>

namespace bench {

class CommuneCopy {
 public:
  // Copies the files of `from`; says why on stderr and returns false when it cannot.
  bool make(const QString& from);
  const QString& dir() const { return dir_; }

 private:
  QTemporaryDir scratch_;
  QString dir_;
};

// The database, the settings file and the rates of a data directory.
struct OpenedCommune {
  explicit OpenedCommune(const QString& dir);
  engine::Database db;
  dajdor::SettingsFile settings;
  dajdor::admin::Rates rates;
};

}  // namespace bench
