/*
 * Writes the cumulated bordereaux listing for a period into a kept template. Movements of the
 * period are read and those of unlisted taxpayers are dropped. The rest are summed into lines
 * keyed by day, bordereau number and taxpayer, each line holding a debit and deduction pair per
 * tax group. insertGroupPairs and lineTable number the groups from the same list, so the nth
 * column pair's markers match the nth pair of table fields. The template must be opened before the
 * markers are set and the pairs inserted, and rows are filled last.
 */
#include "reports/bordereau_listings.h"

#include "reports/bordereau_movements.h"
#include "reports/listed_taxpayers.h"
#include "reports/listing_run.h"
#include "reports/listing_table.h"
#include "report/receipt.h"
#include "store/template_export.h"

#include <map>
#include <tuple>

namespace dajdor::reports {
namespace {

// The template's first pair of group columns (F:G) and its heading and record rows.
constexpr int kPairColumn = 6, kNextPairColumn = 8, kGroupRow = 6, kRecordRow = 8;

// A line: one bordereau number (0 without one), day and taxpayer.
using LineKey = std::tuple<QDate, std::int64_t, QString, QString, QString>;  // day, NR, NUMEP, ROL, ADRESA

struct Pair {
  std::int64_t debited = 0, deducted = 0;
};

// For example, pairField(2, "BD") gives "A2BD".
std::string pairField(int n, const char* side) { return "A" + std::to_string(n) + side; }

// Each group in ascending order gets the pair F:G, pushing the earlier pairs
// right: from left to right the pairs stand in descending order of name.
void insertGroupPairs(sheet::Worksheet& sheet, const QStringList& groups) {
  // Groups are numbered from 1, so group n's markers are A<n>BD and A<n>BS.
  for (int n = 1; n <= groups.size(); ++n) {
    if (n > 1) sheet.insertColumnCopies(kPairColumn, 2, kNextPairColumn);
    sheet.setText(kGroupRow, kPairColumn, groups[n - 1].toStdString());
    sheet.setText(kRecordRow, kPairColumn, "#" + pairField(n, "BD"));
    sheet.setText(kRecordRow, kPairColumn + 1, "#" + pairField(n, "BS"));
  }
}

ListingTable lineTable(const std::map<LineKey, std::map<QString, Pair>>& lines, const QStringList& groups) {
  ListingTable table;
  table.fields = {"NR", "DINDATA", "ROL", "NUMEP", "ADRESA"};
  for (int n = 1; n <= groups.size(); ++n) {
    table.fields.push_back(pairField(n, "BD"));
    table.fields.push_back(pairField(n, "BS"));
  }
  table.fields.push_back("TOTAL");
  // The map is ordered by its key tuple, so lines come out by day, then number, then name, role
  // and address.
  for (const auto& [key, pairs] : lines) {
    const auto& [day, number, name, role, address] = key;
    std::vector<sheet::FieldValue> row{numberField(double(number)), dateField(day), textField(role), textField(name),
                                       textField(address)};
    std::int64_t total = 0;
    for (const QString& group : groups) {
      // A group without movement on this line shows a zero pair.
      const Pair pair = pairs.contains(group) ? pairs.at(group) : Pair{};
      row.push_back(numberField(double(pair.debited)));
      row.push_back(numberField(double(pair.deducted)));
      // The total is debits less deductions over all groups. For example, 100 debited and 30
      // deducted in one group plus 20 debited in another gives 90.
      total += pair.debited - pair.deducted;
    }
    row.push_back(numberField(double(total)));
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace

std::optional<int> cumulatedBordereaux(const ListingContext& context, const ListingSelection& selection,
                                       const ListingFiles& files, Interaction& interaction) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  std::vector<BordereauMovement> movements =
      readBordereauMovements(context.db, context.dataDir, selection.from, selection.to);
  // Erasing first means movementGroups below sees only the kept movements, so no empty group
  // column appears.
  std::erase_if(movements, [&](const BordereauMovement& m) { return !taxpayers.contains(m.idgos); });
  std::map<LineKey, std::map<QString, Pair>> lines;
  for (const BordereauMovement& m : movements) {
    // The find always succeeds here, because movements of unlisted taxpayers were erased above.
    const ListedTaxpayer& t = *taxpayers.constFind(m.idgos);
    // A movement without a bordereau number falls on number 0.
    Pair& pair = lines[{m.day, m.number.value_or(0), t.name, t.role, t.address}][m.group];
    pair.debited += m.debited;
    pair.deducted += m.deducted;
  }
  const QStringList groups = movementGroups(movements);

  const QString model = keptTemplate(context.dataDir, kCumulatedBordereauxModel, kCumulatedBordereauxTitle, interaction);
  // An empty template path, a failed open or a failed save each end with no result.
  if (model.isEmpty()) return std::nullopt;
  TemplateExport xls(interaction);
  if (!xls.OpenTemplate(model)) return std::nullopt;
  const QString day = QStringLiteral("dd.MM.yyyy");
  xls.SetMarker("#PRIMARIA", report::TownHall::fromRates(context.rates).name);
  xls.SetMarker("#PERIOADA", "perioada " + selection.from.toString(day) + " - " + selection.to.toString(day));
  insertGroupPairs(xls.activeSheet(), groups);
  ListingTable table = lineTable(lines, groups);
  ListingRecords records(table);
  xls.FillRows(records);
  if (!xls.saveAs(files.output)) return std::nullopt;
  // The count of distinct lines written.
  return static_cast<int>(lines.size());
}

}  // namespace dajdor::reports
