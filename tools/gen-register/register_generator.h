// Writes a synthetic agricultural register for a commune gen-commune made:
// a household per taxpayer, with the same locality and role, in volumes of the
// four types, with land (Cap2A), buildings (Cap11) and Cap7 rows of the year
// and of the year before. Besides: cancelled households that repeat a role,
// households without a usable role, new households (new taxpayers) and one
// locality the commune's DefZone.dbf does not hold. The same seed always
// gives the same register.
#pragma once

#include <QMap>
#include <QString>

#include <cstdint>

namespace genregister {

struct RegisterOptions {
  std::uint64_t seed = 20140101;
  int year = 2014;
};

// The locality that has no zone in the commune.
inline const QString kLocalityWithoutZone = QStringLiteral("Cătun Nou");

// Rows written per table file.
using RowCounts = QMap<QString, int>;

// `out` must exist and hold none of the register's tables. Throws the engine's
// error when the commune cannot be read or a table cannot be written.
RowCounts generateRegister(const QString& communeDir, const QString& out, const RegisterOptions& options);

}  // namespace genregister
