/*
 * Builds one debit or deduction bordereau as a sheet. The movements of the selected period and
 * bordereau number are read and kept only for listed taxpayers. They are summed by source,
 * taxpayer, group and day, then folded into one line per taxpayer that carries its earliest day
 * and its group amounts. The lines are sorted by name and taxpayer id and handed to
 * writeBordereauSheet, which lays out the group columns. The number of lines written is returned.
 */
#include "reports/bordereau_listings.h"

#include "reports/bordereau_movements.h"
#include "reports/bordereau_sheet.h"
#include "reports/listed_taxpayers.h"
#include "report/receipt.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace dajdor::reports {
namespace {

// One line of the sheet: first is the earliest day among the taxpayer's summed movements.
struct TaxpayerLine {
  std::int64_t idgos;
  QString role, name;
  QDate first;
  std::map<QString, std::int64_t> amounts;  // by group
};

}  // namespace

std::optional<int> bordereauList(const ListingContext& context, const ListingSelection& selection,
                                 const ListingFiles& files, Interaction&) {
  // Type "BS" lists the deducted side of each movement; any other type lists the debited side.
  const bool deductions = selection.bordereauType == QLatin1String("BS");
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  // Each source's amounts by taxpayer, group and day, shown positive: the
  // deductions of Debit are stored negative.
  std::map<std::tuple<bool, std::int64_t, QString, QDate>, std::int64_t> sums;
  // Blank bordereau-number text selects the rows whose NR is blank, so the list always covers a
  // single bordereau.
  for (const BordereauMovement& m : readBordereauMovements(context.db, context.dataDir, selection.from, selection.to,
                                                           bordereauNumber(selection.bordereauNumber))) {
    const std::int64_t amount = deductions ? m.deducted : m.debited;
    // The key keeps the two sources apart, so each is summed on its own before the sign is dropped
    // below.
    if (amount != 0 && taxpayers.contains(m.idgos)) sums[{m.document, m.idgos, m.group, m.day}] += amount;
  }
  std::map<std::int64_t, TaxpayerLine> byTaxpayer;
  for (const auto& [key, amount] : sums) {
    const auto& [document, idgos, group, day] = key;
    // The lookup always succeeds, because only ids found in taxpayers were put into sums.
    const ListedTaxpayer& t = *taxpayers.constFind(idgos);
    // try_emplace builds the line only on the taxpayer's first key; later keys only update its day
    // and amounts.
    TaxpayerLine& line = byTaxpayer.try_emplace(idgos, TaxpayerLine{idgos, t.role, t.name, day, {}}).first->second;
    line.first = std::min(line.first, day);
    // abs makes each source's sum positive before the sources are added: sums of 30 and -10 for
    // one group give 40.
    line.amounts[group] += std::abs(amount);
  }
  std::vector<TaxpayerLine> lines;
  for (auto& [idgos, line] : byTaxpayer) lines.push_back(std::move(line));
  // By name; one line per taxpayer even where two share a name.
  std::sort(lines.begin(), lines.end(), [&](const TaxpayerLine& a, const TaxpayerLine& b) {
    return std::tie(a.name, a.idgos) < std::tie(b.name, b.idgos);
  });

  // The second title line shows the number as typed; the fixed columns are role, name and date.
  BordereauSheet content{report::TownHall::fromRates(context.rates).name,
                         {deductions ? "BORDEROU DE SCADERI" : "BORDEROU DE DEBITE", "Nr." + selection.bordereauNumber},
                         {{"NR", "ROL", 7}, {" ", "NUMELE SI PRENUMELE", 26}, {"DATA", "", 12}},
                         {}};
  for (const TaxpayerLine& line : lines) {
    content.lines.push_back({{{line.role},
                              {line.name, std::nullopt, {}, sheet::Alignment::Left},
                              {{}, std::nullopt, line.first, sheet::Alignment::Center}},
                             line.amounts});
  }
  writeBordereauSheet(files.output.toStdString(), content);
  // The number of taxpayer lines, so 0 when nothing matched.
  return static_cast<int>(content.lines.size());
}

}  // namespace dajdor::reports
