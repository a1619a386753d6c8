/*
 * Issues, reads, confirms and cancels summonses kept in Somatii, with their lines in SomDet.
 * IssueSummons checks, in this order, that there is no unresolved communicated summons, that
 * something is overdue, that the model file exists and that the operator agrees. Only then does
 * storeSummons write the row and its lines, and PrintSummons fills the document. Dates are stored
 * as day numbers, and small numbers read back as invalid dates. Confirmation and cancellation are
 * single UPDATEs that overwrite the earlier values, after checks that return a Problem naming the
 * field concerned.
 */
#include "enforce/summons.h"

#include "enforce/register_numbers.h"
#include "enforce/summons_document.h"
#include "store/day_number.h"
#include "store/identifier_counters.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <QFileInfo>

namespace dajdor::enforce {
namespace {

const QString kIssueTitle = QStringLiteral("Somatie - Titlu");
const QString kCounter = QStringLiteral("IDSOM");
// A communication date past this day number marks a summons communicated.
constexpr int kCommunicatedAfter = 1000;
// Day numbers up to this stand for "no date".
constexpr int kNoDateUpTo = 99;

// Day numbers 0 to 99 read as an invalid QDate. So the DATACONF of 0 written at issue reads back
// as "not communicated".
QDate storedDay(const engine::RowSource& row, const char* field) {
  const std::int64_t day = row.asInt(field);
  return day > kNoDateUpTo ? dateOfDay(static_cast<int>(day)) : QDate();
}

QString text(const engine::RowSource& row, const char* field) {
  return QString::fromStdString(row.asText(field)).trimmed();
}

// A communicated summons that is not cancelled must be resolved before another.
std::optional<Summons> unresolvedSummons(engine::Database& data, const QString& dataDir, std::int64_t IDGOS) {
  // Only summonses not marked "DA" whose DATACONF day number is above 1000 match. A freshly issued
  // one has DATACONF 0, so it never blocks another. With ORDER BY NR, the lowest number is the one
  // reported.
  const auto rows = sql::query(data, "SELECT " + summonsFields() + " FROM " + sql::table(dataDir, tables::Somatii) +
                                         "\nWHERE IDGOS=" + sql::number(IDGOS) + " AND ANULAT<>" + sql::quote("DA") +
                                         " AND DATACONF>" + sql::number(kCommunicatedAfter) + "\nORDER BY NR");
  if (rows->rowCount() == 0) return std::nullopt;
  rows->first();
  return summonsFrom(*rows);
}

std::int64_t storeSummons(EnforcementContext& c, std::int64_t IDGOS, const QDate& today, const SummonsRows& rows,
                          Interaction& interaction) {
  engine::Transaction unit(c.data);
  RegisterNumbers numbers(c.settings);
  // The identifier comes from RegisterNumbers for the IDSOM counter, which is given the first
  // identifier the data leaves unused.
  const std::int64_t IDSOM =
      numbers.take(kCounter, IdentifierCounters(c.data, c.dataDir, c.settings).firstUnused(kCounter));
  const QString id = sql::number(IDSOM), idgos = sql::number(IDGOS);
  // IDSOM is written into both IDSOM and NR, so a summons number equals its identifier. DATACONF
  // starts at 0 and ANULAT at "NU".
  sql::execute(c.data, "INSERT INTO " + sql::table(c.dataDir, tables::Somatii) +
                           "\n(IDSOM, IDGOS, NR, DINDATA, SUMA, DATACONF, ANULAT, OBS, TIPCONF)\nVALUES (" + id + ", " +
                           idgos + ", " + id + ", " + sql::number(dayNumber(today)) + ", " + sql::number(rows.total) +
                           ", 0, " + sql::quote("NU") + ", " + sql::quote("") + ", " + sql::quote("") + ")");
  // A line without a valid due date stores TERMEN 0, which readSummonsLines reads back as an
  // invalid date.
  for (const SummonsLine& line : rows.lines)
    sql::execute(c.data, "INSERT INTO " + sql::table(c.dataDir, tables::SomDet) +
                             "\n(IDSOM, IDGOS, GRUPA, TERMEN, RAMASITA, CURENT, ACCESORII, DOCJUS)\nVALUES (" + id +
                             ", " + idgos + ", " + sql::quote(line.GRUPA) + ", " +
                             sql::number(line.TERMEN.isValid() ? dayNumber(line.TERMEN) : 0) + ", " +
                             sql::number(line.RAMASITA) + ", " + sql::number(line.CURENT) + ", " +
                             sql::number(line.ACCESORII) + ", " + sql::quote(line.DOCJUS) + ")");
  // The commit is reached only after the row and every line were inserted; an exception from any
  // insert skips it.
  unit.commit();
  // publish runs after the commit. Any text it returns is only shown as information and does not
  // undo the summons.
  if (const QString late = numbers.publish(); !late.isEmpty()) interaction.info(kIssueTitle, late);
  return IDSOM;
}

}  // namespace

QString summonsFields() { return QStringLiteral("IDSOM, IDGOS, NR, DINDATA, SUMA, DATACONF, TIPCONF, ANULAT, OBS"); }

Summons summonsFrom(const engine::RowSource& row) {
  Summons s;
  s.IDSOM = row.asInt("IDSOM");
  s.IDGOS = row.asInt("IDGOS");
  s.NR = row.asInt("NR");
  s.DINDATA = storedDay(row, "DINDATA");
  s.SUMA = row.asInt("SUMA");
  s.DATACONF = storedDay(row, "DATACONF");
  s.TIPCONF = text(row, "TIPCONF");
  s.ANULAT = text(row, "ANULAT");
  s.OBS = text(row, "OBS");
  return s;
}

std::optional<Summons> readSummons(engine::Database& data, const QString& dataDir, std::int64_t IDSOM) {
  const auto rows = sql::query(data, "SELECT " + summonsFields() + " FROM " + sql::table(dataDir, tables::Somatii) +
                                         "\nWHERE IDSOM=" + sql::number(IDSOM));
  if (rows->rowCount() == 0) return std::nullopt;
  rows->first();
  return summonsFrom(*rows);
}

std::optional<std::int64_t> IssueSummons(EnforcementContext& c, std::int64_t IDGOS, const QDate& today,
                                         Interaction& interaction, const SummonsConfirmation& confirm,
                                         TRTFReplace& document) {
  // Refuses while a communicated, uncancelled summons exists, naming its number and issue date.
  if (const auto open = unresolvedSummons(c.data, c.dataDir, IDGOS)) {
    interaction.error("Adaugare Somatie si Titlu", "La acest ROL mai este Somatia " + QString::number(open->NR) +
                                                       " / " + documentDate(open->DINDATA) + " nesolutionata!");
    return std::nullopt;
  }
  const auto overdue = readOverdue(c, IDGOS, today, kIssueTitle, interaction);
  if (!overdue) return std::nullopt;
  // A summons that could not be printed is not issued.
  const QString model = summonsModelPath(c.dataDir);
  // Only the model's presence is checked, and this happens before the operator is asked and before
  // anything is stored.
  if (!QFileInfo(model).isFile()) {
    interaction.error(kIssueTitle, QStringLiteral("Nu pot citi modelul %1.").arg(model));
    return std::nullopt;
  }
  if (!confirm(overdue->rows)) return std::nullopt;
  const std::int64_t IDSOM = storeSummons(c, IDGOS, today, overdue->rows, interaction);
  // IDSOM is returned whether or not PrintSummons wrote and opened the document; its failure is
  // told through interaction.
  PrintSummons(document, c, IDSOM, interaction);
  return IDSOM;
}

QStringList summonsWays() { return {QStringLiteral("POSTA"), QStringLiteral("INTERNET")}; }

// A summons issued on the 10th can be confirmed from the 12th on.
QDate earliestCommunication(const Summons& summons) { return summons.DINDATA.addDays(2); }

std::optional<collect::Problem> ConfirmSummons(engine::Database& data, const QString& dataDir, std::int64_t IDSOM,
                                               const QDate& date, const QString& way) {
  const QString title = QStringLiteral("Confirmare Somatie");
  const auto summons = readSummons(data, dataDir, IDSOM);
  if (!summons) return collect::Problem{title, "Alegeti mai intai o somatie!", {}};
  // An invalid date, or one earlier than two days after issue, is refused, with the problem
  // pointing at "DataConf".
  if (!date.isValid() || date < earliestCommunication(*summons))
    return collect::Problem{title, "Data Confirmarii ese incorecta!", "DataConf"};
  // The way must match "POSTA" or "INTERNET" exactly, including case.
  if (!summonsWays().contains(way)) return collect::Problem{title, "Mod de confirmare necunoscut: " + way, "TipConf"};
  // DATACONF and TIPCONF are overwritten, so confirming again replaces both.
  sql::execute(data, "UPDATE " + sql::table(dataDir, tables::Somatii) + "\nSET DATACONF=" +
                         sql::number(dayNumber(date)) + ", TIPCONF=" + sql::quote(way) +
                         "\nWHERE IDSOM=" + sql::number(IDSOM));
  return std::nullopt;
}

std::optional<collect::Problem> CancelSummons(engine::Database& data, const QString& dataDir, std::int64_t IDSOM,
                                              const QString& reason) {
  const QString title = QStringLiteral("Anulare Somatie");
  if (!readSummons(data, dataDir, IDSOM)) return collect::Problem{title, "Nu aveti ce anula!", {}};
  const QString cleaned = CleanSpaces(reason);
  // After spaces are cleaned, a reason of 2 characters or fewer counts as missing, and one longer
  // than kReasonLength (32) is refused.
  if (cleaned.size() <= 2) return collect::Problem{title, "Lipseste motivul!", "Motiv"};
  if (cleaned.size() > kReasonLength)
    return collect::Problem{title, QStringLiteral("Motivul are cel mult %1 de caractere!").arg(kReasonLength),
                            "Motiv"};
  // Marks the summons "DA" and overwrites OBS with the cleaned reason.
  sql::execute(data, "UPDATE " + sql::table(dataDir, tables::Somatii) + "\nSET ANULAT=" + sql::quote("DA") +
                         ", OBS=" + sql::quote(cleaned) + "\nWHERE IDSOM=" + sql::number(IDSOM));
  return std::nullopt;
}

QStringList cancellationReasons(engine::Database& data, const QString& dataDir) {
  // OBS is empty at issue and set only by cancellation here, so the distinct non-empty values are
  // the reasons already used, in sorted order.
  const auto rows = sql::query(data, "SELECT DISTINCT OBS FROM " + sql::table(dataDir, tables::Somatii) +
                                         "\nWHERE OBS<>" + sql::quote("") + "\nORDER BY OBS");
  QStringList reasons;
  for (rows->first(); !rows->eof(); rows->next()) reasons.append(text(*rows, "OBS"));
  return reasons;
}

}  // namespace dajdor::enforce
