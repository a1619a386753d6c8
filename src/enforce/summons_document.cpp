/*
 * Registers every placeholder of one stored summons in a TRTFReplace and renders the whole
 * Titlu.rtf model. PrintSummons reads the summons, its taxpayer and its SomDet lines. It adds
 * single values, numbered detail and group rows and their totals, then calls ReplaceWholeFile with
 * the "JUDE" marker and OpenDocument. RTFDest must already be chosen by the caller.
 */
#include "enforce/summons_document.h"

#include "collect/taxpayer_header.h"
#include "enforce/numbered_rows.h"
#include "enforce/summons.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::enforce {
namespace {

// Detail and group rows always registered: as many as any model may hold.
constexpr int kDetailRows = 30;
constexpr int kGroupRows = 20;

// Amounts are plain whole numbers, without separators or decimals.
QString amount(std::int64_t value) { return QString::number(value); }

}  // namespace

QString summonsModelPath(const QString& dataDir) { return dataDir + "/Titlu.rtf"; }

QList<SummonsLine> readSummonsLines(engine::Database& data, const QString& dataDir, std::int64_t IDSOM) {
  const auto rows = sql::query(data, "SELECT GRUPA, TERMEN, RAMASITA, CURENT, ACCESORII, DOCJUS FROM " +
                                         sql::table(dataDir, tables::SomDet) + "\nWHERE IDSOM=" + sql::number(IDSOM));
  QList<SummonsLine> lines;
  for (rows->first(); !rows->eof(); rows->next()) {
    const std::int64_t day = rows->asInt("TERMEN");
    // A TERMEN of 0 or less becomes an invalid date.
    lines.append({QString::fromStdString(rows->asText("GRUPA")).trimmed(),
                  day > 0 ? dateOfDay(static_cast<int>(day)) : QDate(), rows->asInt("RAMASITA"),
                  rows->asInt("CURENT"), rows->asInt("ACCESORII"),
                  QString::fromStdString(rows->asText("DOCJUS")).trimmed()});
  }
  return lines;
}

bool PrintSummons(TRTFReplace& document, const EnforcementContext& context, std::int64_t IDSOM,
                  Interaction& interaction) {
  const QString title = QStringLiteral("Somatie - Titlu");
  const auto summons = readSummons(context.data, context.dataDir, IDSOM);
  if (!summons) {
    interaction.error(title, QStringLiteral("Nu exista somatia cu IDSOM %1.").arg(IDSOM));
    return false;
  }
  document.setRTFSursa(summonsModelPath(context.dataDir));
  addSignedHeading(document, context);
  document.AddPair("[NR]", amount(summons->NR));
  document.AddPair("[DATA]", documentDate(summons->DINDATA));
  // A missing taxpayer does not stop printing; the name, CNP, ROL, village and address
  // placeholders are then filled with empty text.
  const auto taxpayer = collect::readTaxpayerHeader(context.data, context.dataDir, summons->IDGOS)
                            .value_or(collect::TaxpayerHeader{});
  document.AddPair("[NUMEP]", taxpayer.NUMEP.trimmed());
  document.AddPair("[CNP]", taxpayer.CNP.trimmed());
  document.AddPair("[ROL]", taxpayer.ROL.trimmed());
  document.AddPair("[SAT]", taxpayer.SATUL.trimmed());
  document.AddPair("[ADRESA]", taxpayer.ADRESA.trimmed());

  const QList<SummonsLine> lines = readSummonsLines(context.data, context.dataDir, IDSOM);
  QList<QStringList> details;
  std::int64_t arrears = 0, current = 0, accessories = 0;
  for (const SummonsLine& line : lines) {
    // Each detail row holds six texts, in the order of the six prefixes passed to addNumberedRows
    // below.
    details.append({lineName(line), documentDate(line.TERMEN), amount(line.RAMASITA), amount(line.CURENT),
                    amount(line.ACCESORII), amount(line.total())});
    arrears += line.RAMASITA;
    current += line.CURENT;
    accessories += line.ACCESORII;
  }
  addNumberedRows(document, {"NA", "DS", "R", "D", "A", "T"}, details, kDetailRows);
  document.AddPair("[TR]", amount(arrears));
  document.AddPair("[TD]", amount(current));
  document.AddPair("[TA]", amount(accessories));
  // The grand total is the sum of the three column totals: arrears 100, current 50 and accessories
  // 7 give TT 157.
  document.AddPair("[TT]", amount(arrears + current + accessories));

  QList<QStringList> groups;
  // Each group row holds five texts matching the prefixes NO, RM, DC, AC and TO; its last text is
  // the group's own sum.
  for (const GroupTotals& g : totalsByGroup(lines))
    groups.append({g.GRUPA, amount(g.RAMASITA), amount(g.CURENT), amount(g.ACCESORII),
                   amount(g.RAMASITA + g.CURENT + g.ACCESORII)});
  addNumberedRows(document, {"NO", "RM", "DC", "AC", "TO"}, groups, kGroupRows);

  // OpenDocument runs only when ReplaceWholeFile succeeded. Either failure's reason comes from
  // errorText.
  if (!document.ReplaceWholeFile("JUDE") || !document.OpenDocument()) {
    interaction.error(title, document.errorText());
    return false;
  }
  return true;
}

}  // namespace dajdor::enforce
