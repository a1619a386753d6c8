#include "reports/listed_taxpayers.h"

#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::reports {
namespace {

bool yes(const engine::RowSource& rows, std::size_t r, std::string_view field) {
  return rowText(rows, r, field).trimmed().toUpper() == QLatin1String("DA");
}

}  // namespace

ListedTaxpayers readListedTaxpayers(engine::Database& db, const QString& dataDir) {
  const auto rows = sql::query(db, "SELECT IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCCLAD, SCCC, SCTI, SCAUTO, SCTE FROM " +
                                       sql::table(dataDir, tables::Gospodar));
  ListedTaxpayers taxpayers;
  taxpayers.reserve(static_cast<qsizetype>(rows->rowCount()));
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    taxpayers.insert(rowWhole(*rows, r, "IDGOS"),
                     {rowText(*rows, r, "SATUL").trimmed(), rowText(*rows, r, "ROL").trimmed(),
                      rowText(*rows, r, "NUMEP").trimmed(), rowText(*rows, r, "CNP").trimmed(),
                      rowText(*rows, r, "ADRESA").trimmed(), rowText(*rows, r, "TIP").trimmed(), yes(*rows, r, "SCCLAD"),
                      yes(*rows, r, "SCCC"), yes(*rows, r, "SCTI"), yes(*rows, r, "SCAUTO"), rowWhole(*rows, r, "SCTE")});
  }
  return taxpayers;
}

}  // namespace dajdor::reports
