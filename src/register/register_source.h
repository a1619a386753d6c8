// The agricultural register program's tables, as far as the import reads them.
//
// The register is another program; its files hold more fields than these.
// Only the fields listed here are read, so a test copy or a synthetic register
// needs no more. Names are matched without regard to case.
#pragma once

#include "store/engine/database.h"
#include "store/schema.h"

#include <QList>
#include <QString>

namespace dajdor::reg::source {

inline const QString Identificare = QStringLiteral("Identificare.dbf");
inline const QString Volume = QStringLiteral("Volume.dbf");
inline const QString Cap2A = QStringLiteral("Cap2A.dbf");
inline const QString Cap11 = QStringLiteral("Cap11.dbf");
inline const QString Cap7 = QStringLiteral("CAP7.dbf");

// Volume types (TIPRA): 1 and 2 natural persons, 3 and 4 legal persons.
inline constexpr int kFirstVolumeType = 1;
inline constexpr int kLastVolumeType = 4;
// Land categories of Cap2A (EXTRA1..16, INTRA1..16) and values of Cap11 (S1..S19).
inline constexpr int kLandCategories = 16;
inline constexpr int kBuildings = 4;  // S1..S12, three values each
inline constexpr int kFirstAnnexValue = 13;
inline constexpr int kLastAnnexValue = 19;

// The layouts of the five tables the import reads.
const QList<schema::Table>& tables();
// Creates them, empty, in `db`'s folder `dir`: synthetic registers and tests.
void createTables(engine::Database& db, const QString& dir);

}  // namespace dajdor::reg::source
