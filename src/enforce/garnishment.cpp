/*
 * Prints a garnishment, on the bank model or the employer model, for one taxpayer's overdue
 * summons lines. IssueGarnishment reads the overdue rows, asks for the enforcement title, checks
 * it, and pairs each line with its debit and budget account. PrintGarnishment then fills the
 * heading, the taxpayer, and three numbered tables: details, group totals and per-account sums.
 * Finally it replaces the whole model and opens the result. Each step that cannot go on returns
 * nullopt or false.
 */
#include "enforce/garnishment.h"

#include "enforce/numbered_rows.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>

namespace dajdor::enforce {
namespace {

const QString kTitle = QStringLiteral("Titlu executoriu");
constexpr int kDetailRows = 30;
constexpr int kGroupRows = 20;

QString amount(std::int64_t value) { return QString::number(value); }

// The account of each group for the person type, as the largest code CODCL holds.
QHash<QString, QString> accountsByGroup(engine::Database& data, const QString& dataDir, bool naturalPerson) {
  // CODCLF is used for natural persons and CODCLJ otherwise; MAX gives a group with several codes
  // its largest one, and keys are trimmed to match the trimmed GRUPA lookup.
  const QString code = naturalPerson ? QStringLiteral("CODCLF") : QStringLiteral("CODCLJ");
  const auto rows = sql::query(data, "SELECT GRUPA, MAX(" + code + ") AS CONT FROM " +
                                         sql::table(dataDir, tables::CODCL) + "\nGROUP BY GRUPA");
  QHash<QString, QString> accounts;
  for (rows->first(); !rows->eof(); rows->next())
    accounts.insert(QString::fromStdString(rows->asText("GRUPA")).trimmed(),
                    QString::fromStdString(rows->asText("CONT")).trimmed());
  return accounts;
}

void addTaxpayerPairs(TRTFReplace& document, const collect::TaxpayerHeader& taxpayer) {
  document.AddPair("[NUMEP]", taxpayer.NUMEP.trimmed());
  document.AddPair("[CNP]", taxpayer.CNP.trimmed());
  document.AddPair("[ROL]", taxpayer.ROL.trimmed());
  document.AddPair("[SAT]", taxpayer.SATUL.trimmed());
  document.AddPair("[ADRESA]", taxpayer.ADRESA.trimmed());
}

}  // namespace

QString garnishmentModelPath(const QString& dataDir, Garnishee garnishee) {
  return dataDir + (garnishee == Garnishee::Bank ? "/PopBanca2.rtf" : "/PopAngaj2.rtf");
}

QList<GarnishmentLine> garnishmentLines(engine::Database& data, const QString& dataDir, const SummonsRows& rows,
                                        bool naturalPerson) {
  const QHash<QString, QString> accounts = accountsByGroup(data, dataDir, naturalPerson);
  QList<GarnishmentLine> lines;
  for (const SummonsLine& line : rows.lines)
    lines.append({line, line.RAMASITA + line.CURENT, accounts.value(line.GRUPA.trimmed())});
  return lines;
}

std::optional<collect::Problem> garnishmentTitleProblem(const GarnishmentTitle& title) {
  // Only the title number is required, and it is judged after its spaces are cleaned.
  if (CleanSpaces(title.NrTitlu).isEmpty()) return collect::Problem{"Popriri", "Nu ati scris nimic!", "NrTitlu"};
  return std::nullopt;
}

std::optional<QList<GarnishmentLine>> IssueGarnishment(EnforcementContext& c, std::int64_t IDGOS, const QDate& today,
                                                       Garnishee garnishee, const GarnishmentTitleQuestion& askTitle,
                                                       Interaction& interaction, TRTFReplace& document) {
  const auto overdue = readOverdue(c, IDGOS, today, kTitle, interaction);
  if (!overdue) return std::nullopt;
  auto title = askTitle();
  // An empty answer ends the issue with no message.
  if (!title) return std::nullopt;
  if (const auto problem = garnishmentTitleProblem(*title)) {
    interaction.error(problem->title, problem->text);
    return std::nullopt;
  }
  // The cleaned number is the one printed in the document.
  title->NrTitlu = CleanSpaces(title->NrTitlu);
  const QList<GarnishmentLine> lines =
      garnishmentLines(c.data, c.dataDir, overdue->rows, overdue->taxpayer.naturalPerson());
  const QString model = garnishmentModelPath(c.dataDir, garnishee);
  if (!PrintGarnishment(document, c, overdue->taxpayer, lines, *title, today, model)) {
    interaction.error(kTitle, document.errorText());
    return std::nullopt;
  }
  // The printed lines are returned to the caller.
  return lines;
}

bool PrintGarnishment(TRTFReplace& document, const EnforcementContext& context, const collect::TaxpayerHeader& taxpayer,
                      const QList<GarnishmentLine>& lines, const GarnishmentTitle& title, const QDate& today,
                      const QString& model) {
  // The model is set before any pair is added.
  document.setRTFSursa(model);
  addSignedHeading(document, context);
  document.AddPair("[DATA]", documentDate(today));
  addTaxpayerPairs(document, taxpayer);
  document.AddPair("[NRT]", title.NrTitlu);
  document.AddPair("[NUMETERT]", title.NumeTert.trimmed());
  document.AddPair("[SEDIUTERT]", title.SediuTert.trimmed());

  QList<QStringList> details;
  QList<SummonsLine> summonsLines;
  std::int64_t debit = 0, accessories = 0;
  // Per group and account, in the order of both.
  QMap<QPair<QString, QString>, std::int64_t> byAccount;
  for (const GarnishmentLine& g : lines) {
    details.append({lineName(g.line), documentDate(g.line.TERMEN), amount(g.DEBIT), amount(g.line.ACCESORII),
                    amount(g.DEBIT + g.line.ACCESORII)});
    summonsLines.append(g.line);
    debit += g.DEBIT;
    accessories += g.line.ACCESORII;
    // Example: two lines of the same group and account, 150 + 10 and 40 + 0, sum to 200.
    byAccount[{g.line.GRUPA.trimmed(), g.CONTT}] += g.DEBIT + g.line.ACCESORII;
  }
  addNumberedRows(document, {"NA", "DS", "D", "A", "T"}, details, kDetailRows);
  document.AddPair("[TD]", amount(debit));
  document.AddPair("[TA]", amount(accessories));
  document.AddPair("[TT]", amount(debit + accessories));

  QList<QStringList> groups;
  for (const GroupTotals& g : totalsByGroup(summonsLines))
    groups.append({g.GRUPA, amount(g.RAMASITA + g.CURENT), amount(g.ACCESORII),
                   amount(g.RAMASITA + g.CURENT + g.ACCESORII)});
  addNumberedRows(document, {"NO", "DC", "AC", "TO"}, groups, kGroupRows);

  QList<QStringList> accounts;
  // The title number and today's date, shared by every account row.
  const QString titleOfDay = title.NrTitlu + "/" + documentDate(today);
  for (auto it = byAccount.cbegin(); it != byAccount.cend(); ++it)
    accounts.append({it.key().first, titleOfDay, amount(it.value()), it.key().second});
  addNumberedRows(document, {"GR", "TNRD", "CSD", "CONTV"}, accounts, kGroupRows);

  // The document opens only when the whole-file replacement succeeded.
  return document.ReplaceWholeFile("Jude") && document.OpenDocument();
}

}  // namespace dajdor::enforce
