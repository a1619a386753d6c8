#include "reports/bordereau_listings.h"

#include "reports/bordereau_movements.h"
#include "reports/bordereau_sheet.h"
#include "report/receipt.h"

#include <map>
#include <utility>

namespace dajdor::reports {
namespace {

const QString kDay = QStringLiteral("dd.MM.yyyy");

// A bordereau of the period: its day, then its number (the rows without one first).
using BordereauKey = std::pair<QDate, std::optional<std::int64_t>>;

QString keyText(const BordereauKey& key) {
  return (key.second ? QString::number(*key.second) : QString()) + " / " + key.first.toString(kDay);
}

}  // namespace

std::optional<int> bordereauCentraliser(const ListingContext& context, const ListingSelection& selection,
                                        const ListingFiles& files, Interaction&) {
  std::map<BordereauKey, std::map<QString, std::int64_t>> bordereaux;
  for (const BordereauMovement& m :
       readBordereauMovements(context.db, context.dataDir, selection.from, selection.to)) {
    // Deductions of kind "M" are not part of it; those of Debit lower their group.
    // A row without a group is left out alone, not with every row after it.
    const std::int64_t amount = m.document ? m.debited - m.deducted : m.debited;
    if (amount == 0 || m.group.isEmpty()) continue;
    bordereaux[{m.day, m.number}][m.group] += amount;
  }

  BordereauSheet content{report::TownHall::fromRates(context.rates).name,
                         {"BORDEROU CENTRALIZATOR " + selection.from.toString(kDay) + " - " + selection.to.toString(kDay)},
                         {{"Nr.", "crt.", 6}, {" ", "Borderou", 18}},
                         {}};
  double running = 0;
  for (const auto& [key, amounts] : bordereaux) content.lines.push_back({{{{}, ++running}, {keyText(key)}}, amounts});
  writeBordereauSheet(files.output.toStdString(), content);
  return static_cast<int>(content.lines.size());
}

}  // namespace dajdor::reports
