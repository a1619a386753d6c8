// How the agricultural register's land of one household becomes the land pages
// of its taxpayer: the register's sixteen categories mapped onto the columns of
// the household's zone, every other zone at 0, and the yard-and-buildings land
// taxed without the area the buildings stand on.
#pragma once

#include "register/register_source.h"
#include "register/taxpayer_rows.h"

#include <QString>

#include <array>

namespace dajdor::reg {

// One Cap2A row, square metres by register category (index 0 is category 1).
struct RegisterLand {
  std::array<double, source::kLandCategories> outside{};  // EXTRA1..16
  std::array<double, source::kLandCategories> inside{};   // INTRA1..16
};

// The zones of the land pages, as their column names end.
inline const QString kLandZones = QStringLiteral("ABCDE");

// Every column of the unbuilt-land page (L1A ... L11E), hectares with four
// decimals, filled in zone `zone` (one of kLandZones) only.
ColumnValues openLandColumns(const RegisterLand& land, QChar zone);
// Every column of the built-up land page (CCA ... CCE, AL1A ... AL8E), with
// `yardSquareMetres` in CC of the zone.
ColumnValues builtLandColumns(const RegisterLand& land, QChar zone, double yardSquareMetres);

// "Curti - constructii" in square metres: INTRA14, with EXTRA14 when above 0,
// less the buildings' area (square metres); 0 when that is negative.
double yardArea(const RegisterLand& land, double buildingsSquareMetres);

}  // namespace dajdor::reg
