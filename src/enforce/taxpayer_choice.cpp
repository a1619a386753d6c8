/*
 * Reads the taxpayer table to feed a two-step picker: first the distinct villages, then the
 * taxpayers of one village, each with a display label. Both functions run one query and copy
 * trimmed text columns out. Neither keeps state between calls.
 */
#include "enforce/taxpayer_choice.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::enforce {

QStringList taxpayerVillages(engine::Database& data, const QString& dataDir) {
  const auto rows =
      sql::query(data, "SELECT DISTINCT SATUL FROM " + sql::table(dataDir, tables::Gospodar) + "\nORDER BY SATUL");
  QStringList villages;
  for (rows->first(); !rows->eof(); rows->next()) villages.append(QString::fromStdString(rows->asText("SATUL")).trimmed());
  return villages;
}

QList<TaxpayerChoice> taxpayersOf(engine::Database& data, const QString& dataDir, const QString& village) {
  const auto rows = sql::query(data, "SELECT ROL, NUMEP FROM " + sql::table(dataDir, tables::Gospodar) +
                                         "\nWHERE SATUL=" + sql::quote(village.trimmed()));
  QList<TaxpayerChoice> choices;
  for (rows->first(); !rows->eof(); rows->next()) {
    const QString rol = QString::fromStdString(rows->asText("ROL")).trimmed();
    choices.append({rol, QString::fromStdString(rows->asText("NUMEP")).trimmed() + " rol." + rol});
  }
  // Sorting by the label puts the name first, then " rol." and the role as text, so same-named
  // taxpayers order by role text; for example "rol.10" comes before "rol.9".
  std::sort(choices.begin(), choices.end(),
            [](const TaxpayerChoice& a, const TaxpayerChoice& b) { return a.NUMER < b.NUMER; });
  return choices;
}

}  // namespace dajdor::enforce
