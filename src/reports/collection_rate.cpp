/*
 * Builds the collection-rate table from four grouped SQL sums, each joined with the register so it
 * splits by tax group and the owner's person type. sumInto adds one sum into one field of a shared
 * map, so the four passes merge into one row per group and type that any of them produced. A field
 * that no pass reached stays 0. The QMap's key order gives the rows sorted by group, then type.
 */
#include "reports/collection_rate.h"

#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <QMap>

namespace dajdor::reports {
namespace {

struct RateAmounts {
  std::int64_t assessed = 0, debited = 0, deducted = 0, reduced = 0;
};

using GroupAndType = std::pair<QString, QString>;

// One grouped sum per group and the owner's person type, joined with the register.
void sumInto(const ListingContext& context, QMap<GroupAndType, RateAmounts>& sums, const QString& table,
             const QString& sum, const QString& condition, std::int64_t RateAmounts::*field) {
  // The condition is appended right after the join condition, so it must be empty or begin with "
  // AND". Group and type are trimmed below so that padded values fall into the same key.
  const auto rows = sql::query(context.db, "SELECT A.GRUPA, B.TIP, SUM(" + sum + ") AS S FROM " +
                                               sql::table(context.dataDir, table) + " A, " +
                                               sql::table(context.dataDir, tables::Gospodar) +
                                               " B WHERE A.IDGOS=B.IDGOS" + condition + " GROUP BY A.GRUPA, B.TIP");
  for (std::size_t r = 0; r < rows->rowCount(); ++r)
    sums[{rowText(*rows, r, "GRUPA").trimmed(), rowText(*rows, r, "TIP").trimmed()}].*field += rowWhole(*rows, r, "S");
}

}  // namespace

ListingTable collectionRate(const ListingContext& context, const ListingSelection& selection) {
  QMap<GroupAndType, RateAmounts> sums;
  sumInto(context, sums, tables::SoldCalc, "A.SUMA", "", &RateAmounts::assessed);
  // Debit rows are split by sign: positive amounts go to debited, negative ones are negated into
  // deducted. For example, SUMAINI -40 adds 40 to deducted.
  sumInto(context, sums, tables::Debit, "A.SUMAINI", " AND A.SUMAINI>0", &RateAmounts::debited);
  sumInto(context, sums, tables::Debit, "-A.SUMAINI", " AND A.SUMAINI<0", &RateAmounts::deducted);
  QString mainTaxes;
  // A quoted, comma-separated list of the main groups, so reductions are counted only for the main
  // taxes.
  for (const QString& group : mainTaxGroups()) mainTaxes += (mainTaxes.isEmpty() ? "" : ", ") + sql::quote(group);
  sumInto(context, sums, tables::Chitante, "A.REDUCERE", " AND A.REDUCERE>0 AND A.GRUPA IN (" + mainTaxes + ")",
          &RateAmounts::reduced);

  ListingTable table;
  table.fields = {"GRUPA", "TIP", "MAT0", "DEBITE", "SCAZ", "BONIF"};
  for (auto s = sums.cbegin(); s != sums.cend(); ++s)
    table.rows.push_back({textField(s.key().first), textField(s.key().second),
                          numberField(static_cast<double>(s->assessed)), numberField(static_cast<double>(s->debited)),
                          numberField(static_cast<double>(s->deducted)), numberField(static_cast<double>(s->reduced))});
  // The heading date falls back to context.today when the dialog's date is not valid.
  const QDate today = selection.date.isValid() ? selection.date : context.today;
  table.mark("#LADATA", "la data de " + today.toString("dd.MM.yyyy"));
  return table;
}

}  // namespace dajdor::reports
