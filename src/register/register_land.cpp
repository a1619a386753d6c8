#include "register/register_land.h"

#include <cmath>

namespace dajdor::reg {
namespace {

// Categories are 1-based; areas are taken in whole square metres.
std::int64_t metres(const std::array<double, source::kLandCategories>& areas, int category) {
  return std::llround(areas[static_cast<std::size_t>(category - 1)]);
}

// Square metres as hectares with four decimals, exactly.
engine::Value hectares(std::int64_t squareMetres) { return engine::Value::decimal(squareMetres, 4); }

// One row of the mapping: the page column (without its zone) and its value in m².
struct Mapped {
  const char* column;
  std::int64_t squareMetres;
};

ColumnValues zoned(const QStringList& columns, const QList<Mapped>& mapped, QChar zone) {
  ColumnValues values;
  for (const QString& column : columns)
    for (const QChar z : kLandZones) values.append({column + z, hectares(0)});
  for (const Mapped& m : mapped) {
    const QString name = QString::fromLatin1(m.column) + zone;
    for (auto& [column, value] : values)
      if (column == name) value = hectares(m.squareMetres);
  }
  return values;
}

}  // namespace

ColumnValues openLandColumns(const RegisterLand& land, QChar zone) {
  const auto e = [&](int category) { return metres(land.outside, category); };
  QStringList columns;
  for (int n = 1; n <= 11; ++n) columns.append(QStringLiteral("L%1").arg(n));
  // Categories 10, 11, 13 and 14 are not taken over; L8 and L10 stay 0.
  return zoned(columns,
               {{"L1", e(1) + e(9)},
                {"L2", e(2) + e(3)},
                {"L3", e(5)},
                {"L4", e(4) - e(5) - e(6)},
                {"L5", e(8)},
                {"L6", e(7) - e(8)},
                {"L7", e(12)},
                {"L9", e(15)},
                {"L11", e(16)}},
               zone);
}

ColumnValues builtLandColumns(const RegisterLand& land, QChar zone, double yardSquareMetres) {
  const auto i = [&](int category) { return metres(land.inside, category); };
  ColumnValues values;
  for (const QChar z : kLandZones) {
    const double yard = z == zone ? yardSquareMetres : 0.0;
    values.append({QStringLiteral("CC") + z, engine::Value::decimal(std::llround(yard * 10000), 4)});
  }
  QStringList columns;
  for (int n = 1; n <= 8; ++n) columns.append(QStringLiteral("AL%1").arg(n));
  // Categories 4, 6, 7, 10, 11 and 13 are not taken over.
  values += zoned(columns,
                  {{"AL1", i(1) + i(9)},
                   {"AL2", i(2)},
                   {"AL3", i(3)},
                   {"AL4", i(5)},
                   {"AL5", i(8)},
                   {"AL6", i(15)},
                   {"AL7", i(12)},
                   {"AL8", i(16)}},
                  zone);
  return values;
}

double yardArea(const RegisterLand& land, double buildingsSquareMetres) {
  const double outside = land.outside[13];
  const double yard = land.inside[13] + (outside > 0 ? outside : 0.0) - buildingsSquareMetres;
  return yard < 0 ? 0.0 : yard;
}

}  // namespace dajdor::reg
