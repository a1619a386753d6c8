// The throw-away copy of the agricultural register an import works on: a work
// folder private to one run, the preparation that deletes what the import must
// not see, the number of households left and the duplicate roles that stop an
// import. The register program's own folder is never written.
#pragma once

#include "store/interaction.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace dajdor::reg {

// A folder "<prefix>-XXXXXX" in the system's temporary folder, unique to this
// run, removed with everything in it when the object goes, whatever the outcome:
// two runs never share one, and a failed import leaves none behind.
class RegisterWorkDir {
 public:
  explicit RegisterWorkDir(const QString& prefix);
  bool isValid() const { return dir_.isValid(); }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// PrepareRegisterCopy: in the copy in `dir`, deletes the cancelled households
// and those without a usable role, the land, building and Cap7 rows of other
// years than `workYear`, and the register's tables the import does not read.
// Throws the engine's error when a table cannot be read.
void PrepareRegisterCopy(const QString& dir, int workYear, Interaction& ui);

// CountRegisterPositions: the households of the copy.
std::int64_t CountRegisterPositions(const QString& dir);

// FindDuplicateRoles: the problem message when one role occurs twice in one
// locality, else empty (also when the first duplicate's locality is blank).
QString FindDuplicateRoles(const QString& dir);

}  // namespace dajdor::reg
