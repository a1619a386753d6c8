/*
 * Reads one taxpayer's rows from SoldCalc, Datorii and Debit and works out what each row owes at a
 * date. computeBalance reads the three tables and the groups already given a reduction this year.
 * It then computes every debit line, other-tax line and tax line, in that order, and adds each
 * DEPLATA to the total. The per-line functions only fill the computed fields and set ACHITAT to 0,
 * so they can be run again on rows read elsewhere through the matching Fields/From pairs.
 */
#include "collect/balance.h"

#include "collect/late_penalty.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "store/table_names.h"

#include <QStringList>

namespace dajdor::collect {
namespace {

// Below this a year's amount earns the reduction only when BONIF50 is on.
constexpr std::int64_t kSmallAmount = 50;

QString text(const engine::RowSource& row, const char* field) { return QString::fromStdString(row.asText(field)); }

QDate date(const engine::RowSource& row, const char* field) {
  const engine::Value value = row.field(field);
  // A null date gives an invalid QDate, which computeDebitLine treats as a debit with no penalty
  // date.
  if (value.isNull()) return {};
  return dateOfDay(value.toDay());
}

QList<TaxLine> readTaxLines(const BalanceSource& source, std::int64_t idgos) {
  const auto rows = sql::query(source.data, "SELECT " + taxLineFields() + " FROM " +
                                                sql::table(source.dataDir, tables::SoldCalc) +
                                                " WHERE IDGOS=" + sql::number(idgos));
  QList<TaxLine> lines;
  for (rows->first(); !rows->eof(); rows->next()) lines.append(taxLineFrom(*rows));
  return lines;
}

QList<OtherTaxLine> readOtherTaxLines(const BalanceSource& source, std::int64_t idgos) {
  // Rows where SUMA+REST-REDUC is zero are skipped, and each group in mainTaxGroups is excluded by
  // its own condition.
  QString statement = "SELECT " + otherTaxLineFields() + " FROM " + sql::table(source.dataDir, tables::Datorii) +
                      " WHERE IDGOS=" + sql::number(idgos) + " AND (SUMA+REST-REDUC<>0)";
  for (const QString& group : mainTaxGroups()) statement += " AND GRUPA<>" + sql::quote(group);
  const auto rows = sql::query(source.data, statement);
  QList<OtherTaxLine> lines;
  for (rows->first(); !rows->eof(); rows->next()) lines.append(otherTaxLineFrom(*rows));
  return lines;
}

QList<DebitLine> readDebitLines(const BalanceSource& source, std::int64_t idgos) {
  const auto rows = sql::query(source.data, "SELECT " + debitLineFields() + " FROM " +
                                                sql::table(source.dataDir, tables::Debit) +
                                                " WHERE IDGOS=" + sql::number(idgos) + " AND SUMAC<>0");
  QList<DebitLine> lines;
  for (rows->first(); !rows->eof(); rows->next()) lines.append(debitLineFrom(*rows));
  return lines;
}

// Groups of which a receipt of this year already granted the reduction. Read at
// every build: a payment made meanwhile (here or at another desk) counts.
QStringList groupsWithReductionGiven(const BalanceSource& source, std::int64_t idgos) {
  // The year starts on January 1 of workYear. Any receipt dated from then on with REDUCERE>0 marks
  // its group; a group listed twice does no harm, because callers only test membership.
  const auto rows = sql::query(source.data, "SELECT GRUPA FROM " + sql::table(source.dataDir, tables::Chitante) +
                                                " WHERE DATAI>=" + sql::date(QDate(source.workYear, 1, 1)) +
                                                " AND REDUCERE>0 AND IDGOS=" + sql::number(idgos) +
                                                " ORDER BY GRUPA");
  QStringList groups;
  for (rows->first(); !rows->eof(); rows->next()) groups.append(text(*rows, "GRUPA"));
  return groups;
}

}  // namespace

QString taxLineFields() { return "IDRES, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR, TIP"; }
QString otherTaxLineFields() {
  return "IDDAT, GRUPA, DENUM, DOCJUS, NR, TIP, SUMA, DINDATA, SUMA2, RESTINI, REST, REDUC";
}
QString debitLineFields() { return "IDDEB, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, SUMAINI, SUMAC"; }

TaxLine taxLineFrom(const engine::RowSource& row) {
  TaxLine line;
  line.IDRES = row.asInt("IDRES");
  line.GRUPA = text(row, "GRUPA");
  line.SUMA = row.asInt("SUMA");
  line.REST = row.asInt("REST");
  line.REDUC = row.asInt("REDUC");
  line.SCUTIRE = row.asInt("SCUTIRE");
  line.DATOR = row.asInt("DATOR");
  line.DEPOZ = row.asInt("DEPOZ");
  line.MAJOR = row.asInt("MAJOR");
  line.TIP = text(row, "TIP");
  return line;
}

OtherTaxLine otherTaxLineFrom(const engine::RowSource& row) {
  OtherTaxLine line;
  line.IDDAT = row.asInt("IDDAT");
  line.GRUPA = text(row, "GRUPA");
  line.DENUM = text(row, "DENUM");
  line.DOCJUS = text(row, "DOCJUS");
  line.NR = row.asInt("NR");
  line.TIP = text(row, "TIP");
  line.SUMA = row.asInt("SUMA");
  line.DINDATA = date(row, "DINDATA");
  line.SUMA2 = row.asInt("SUMA2");
  line.RESTINI = row.asInt("RESTINI");
  line.REST = row.asInt("REST");
  line.REDUC = row.asInt("REDUC");
  return line;
}

DebitLine debitLineFrom(const engine::RowSource& row) {
  DebitLine line;
  line.IDDEB = row.asInt("IDDEB");
  line.GRUPA = text(row, "GRUPA");
  line.DOCJUS = text(row, "DOCJUS");
  line.NR = row.asInt("NR");
  line.CATEG = text(row, "CATEG");
  line.DENUM = text(row, "DENUM");
  line.DINDATA = date(row, "DINDATA");
  line.PENDATA = date(row, "PENDATA");
  line.SUMAINI = row.asInt("SUMAINI");
  line.SUMAC = row.asInt("SUMAC");
  return line;
}

bool categoryCarriesPenalties(const QString& category) {
  const QString c = category.trimmed();
  return c.compare(QLatin1String("Cumparare"), Qt::CaseInsensitive) == 0 ||
         c.compare(QLatin1String("Majorare"), Qt::CaseInsensitive) == 0;
}

bool penaltiesWaived(const admin::Rates& rates, const QString& notax) {
  return rates.noPenaltiesMode() && notax.trimmed().compare(QLatin1String("DA"), Qt::CaseInsensitive) == 0;
}

void computeTaxLine(TaxLine& line, const admin::Rates& rates, int workYear, bool noPenalties, const QDate& calcDate,
                    bool naturalPerson, bool reductionGiven) {
  // Exempt lines (SCUTIRE not 0) start with no reduction, and each later rule can only cancel it.
  // Example: SUMA 40 with bonusUnder50 off gives a reduction of 0 even for a natural person.
  std::int64_t reduction = line.SCUTIRE == 0 ? line.REDUC : 0;
  if (!naturalPerson && !rates.bonusLegalPersons()) reduction = 0;
  if (line.SUMA < kSmallAmount && !rates.bonusUnder50()) reduction = 0;
  if (reductionGiven) reduction = 0;
  computeTaxLineOffering(line, workYear, noPenalties, calcDate, reduction);
}

void computeTaxLineOffering(TaxLine& line, int workYear, bool noPenalties, const QDate& calcDate,
                            std::int64_t reduction) {
  const QDate yearStart(workYear, 1, 1);
  const QDate firstDue = firstInstallmentDue(workYear);
  const QDate secondDue = secondInstallmentDue(workYear);
  const std::int64_t unpaid = line.REST;
  const Installments open = InstallmentSplit(line.SUMA, unpaid);

  std::int64_t arrears = 0;
  std::int64_t penalty = 0;
  // DEPOZ is a credit, so it starts the arrears negative, and DATOR adds to them. A penalty from
  // January 1 runs only when the net is positive. Example: DEPOZ 30 and DATOR 100 give arrears 70
  // with a penalty on 70; DEPOZ 30 alone leaves arrears at -30.
  if (line.DEPOZ > 0) arrears = -line.DEPOZ;
  if (line.DATOR > 0) {
    arrears += line.DATOR;
    if (arrears > 0) penalty = LatePenalty(noPenalties, yearStart, calcDate, arrears);
  }

  std::int64_t current = 0;
  if (line.SCUTIRE == 0) {
    current = unpaid;
    // After the first due date the reduction is withdrawn and current stays the full unpaid
    // amount.
    if (calcDate > firstDue) {
      reduction = 0;
      // A credit first covers the first installment.
      std::int64_t late = arrears >= 0 ? open.first : open.first + arrears;
      // Example: arrears -30 and open.first 100 give late 70, penalized from firstDue. Arrears
      // -130 give late -30 and no penalty on that installment.
      if (late > 0) penalty += LatePenalty(noPenalties, firstDue, calcDate, late);
      if (calcDate > secondDue) {
        // A credit left over from the first installment (late below 0) lowers the second. Example:
        // late -30 and open.second 100 give 70. A late of 0 or more means the whole second
        // installment is late.
        late = late >= 0 ? open.second : late + open.second;
        if (late > 0) penalty += LatePenalty(noPenalties, secondDue, calcDate, late);
      }
    } else if (unpaid > 0) {
      // Example: unpaid 200 and reduction 20 give current 180. When nothing is unpaid, current
      // stays equal to unpaid (0 or a credit).
      current = unpaid - reduction;  // offered on the whole unpaid amount
    }
  }

  // In the mode without penalties, both the new penalty and the stored MAJOR are dropped, and
  // line.MAJOR itself is zeroed.
  const std::int64_t carried = noPenalties ? 0 : line.MAJOR;
  if (noPenalties) {
    penalty = 0;
    line.MAJOR = 0;
  }
  line.CUR1 = current;
  line.RAM1 = arrears;
  line.RED1 = reduction;
  line.SCUT1 = line.SCUTIRE;
  line.MAJOR1 = penalty + carried;
  // A negative arrears lowers the amount due. Example: arrears -30, current 200 and no penalties
  // give DEPLATA 170.
  line.DEPLATA = arrears + current + penalty + carried;
  line.ACHITAT = 0;
}

void computeOtherTaxLine(OtherTaxLine& line) {
  line.CUR1 = line.SUMA;
  line.REST1 = line.REST;
  line.DEPLATA = line.REST + line.SUMA - line.REDUC;
  line.ACHITAT = 0;
}

void computeDebitLine(DebitLine& line, const QDate& calcDate) {
  // A debit without a penalty date has no day penalties could run from.
  const bool late = line.PENDATA.isValid() && line.PENDATA.daysTo(calcDate) >= 0 && line.SUMAC >= 0 &&
                    categoryCarriesPenalties(line.CATEG);
  line.MAJOR = late ? LatePenalty(false, line.PENDATA, calcDate, line.SUMAC) : 0;
  line.DEPLATA = line.SUMAC + line.MAJOR;
  line.ACHITAT = 0;
}

Balance computeBalance(const BalanceSource& source, bool noPenalties, const QDate& calcDate, bool naturalPerson,
                       std::int64_t IDGOS) {
  Balance balance;
  balance.others = readOtherTaxLines(source, IDGOS);
  balance.taxes = readTaxLines(source, IDGOS);
  balance.debits = readDebitLines(source, IDGOS);
  const QStringList reduced = groupsWithReductionGiven(source, IDGOS);

  for (DebitLine& line : balance.debits) {
    computeDebitLine(line, calcDate);
    balance.total += line.DEPLATA;
  }
  for (OtherTaxLine& line : balance.others) {
    computeOtherTaxLine(line);
    balance.total += line.DEPLATA;
  }
  for (TaxLine& line : balance.taxes) {
    // The group text must match exactly for the reduction to count as already given.
    computeTaxLine(line, source.rates, source.workYear, noPenalties, calcDate, naturalPerson,
                   reduced.contains(line.GRUPA));
    balance.total += line.DEPLATA;
  }
  return balance;
}

}  // namespace dajdor::collect
