/*
 * Stores a prepared payment operation in one transaction of the data directory. commitPayment
 * takes the lock by opening the transaction, checks the closed year again, and draws the document
 * and snapshot ids from DocumentNumbers. It then calls writeBalances, which checks that the
 * taxpayer's stored balance rows still match those the operation was computed from, copies each
 * row it will change into an Undel table under the snapshot id, and updates it. The document lines
 * go into Chitante and the log row is written. After the commit, numbers.publish() raises the
 * counters.
 */
#include "collect/payment_commit.h"

#include "collect/document_numbers.h"
#include "collect/payer_text.h"
#include "register/debt_transfer.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "users/action_log.h"
#include "store/table_names.h"

#include <QHash>

#include <optional>

namespace dajdor::collect {
namespace {


// The message returned when writeBalances finds the taxpayer's stored rows no longer match the
// operation. The user is told nothing was stored and to recompute before operating again.
QString changedMeanwhile() {
  return QStringLiteral("Datele contribuabilului au fost modificate de pe alt calculator intre timp!\r"
                        "Operatiunea nu a fost memorata. Recalculati situatia si operati din nou.");
}

// Amounts as stored; a blank field stays blank in the snapshot and back.
using Row = QHash<QString, std::optional<std::int64_t>>;

// An empty optional becomes SQL NULL, so a blank stored amount is copied to the snapshot as NULL,
// not as 0.
QString valueText(const std::optional<std::int64_t>& v) { return v ? sql::number(*v) : QStringLiteral("NULL"); }

// The stored rows of the taxpayer in `table`, by their id, with the named amounts.
QHash<std::int64_t, Row> storedRows(PaymentContext& c, const QString& table, const QString& id,
                                    const QStringList& fields, std::int64_t IDGOS) {
  // The id column is selected first, so field f of `fields` sits at column f+1 of the result. Only
  // the rows of this IDGOS are read.
  const auto rows = sql::query(c.data, "SELECT " + id + ", " + fields.join(", ") + " FROM " +
                                           sql::table(c.dataDir, table) + "\nWHERE IDGOS=" + sql::number(IDGOS));
  QHash<std::int64_t, Row> byId;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    Row row;
    for (int f = 0; f < fields.size(); ++f) {
      const engine::Value v = rows->value(r, static_cast<std::size_t>(f + 1));
      // A NULL column becomes nullopt, keeping a blank amount apart from a zero one.
      row.insert(fields[f], v.isNull() ? std::nullopt : std::optional<std::int64_t>(v.toInt()));
    }
    // Keyed by the id column; if two rows share an id, QHash::insert keeps the last one read.
    byId.insert(rows->value(r, 0).toInt(), row);
  }
  return byId;
}

// Compares each named field with the value the operation saw. A blank stored field counts as 0
// here, so a NULL REDUC matches a seen REDUC of 0. Fields not named are not compared.
bool same(const Row& stored, std::initializer_list<std::pair<const char*, std::int64_t>> seen) {
  for (const auto& [field, value] : seen)
    if (stored.value(QString::fromLatin1(field)).value_or(0) != value) return false;
  return true;
}

// Builds the SET list "F=value, ..." in the order of `fields`. A field absent from `values` is
// written as NULL.
QString assignments(const Row& values, const QStringList& fields) {
  QStringList parts;
  for (const QString& f : fields) parts.append(f + '=' + valueText(values.value(f)));
  return parts.join(", ");
}

// Snapshot and new state of every row the operation changes, or false when the
// stored rows are no longer those the balance was computed from.
bool writeBalances(PaymentContext& c, const PreparedOperation& op, std::int64_t IDANUL) {
  const std::int64_t IDGOS = op.taxpayer.IDGOS;
  const QString idgos = sql::number(IDGOS), idanul = sql::number(IDANUL);
  static const QStringList soldFields{"SUMA", "REST", "REDUC", "SCUTIRE", "DATOR", "DEPOZ",
                                      "MAJOR", "DATORI", "DEPOZI", "MAJORI"};
  const auto sold = storedRows(c, tables::SoldCalc, "IDRES", soldFields, IDGOS);
  // A row added or removed on another workstation changes the count, and the whole operation is
  // refused.
  if (sold.size() != op.balance.taxes.size()) return false;
  // Each tax line must find its SoldCalc row with the same seven amounts. DATORI, DEPOZI and
  // MAJORI are read for the snapshot but not compared.
  for (const TaxLine& t : op.balance.taxes) {
    const auto it = sold.constFind(t.IDRES);
    if (it == sold.cend() || !same(*it, {{"SUMA", t.SUMA}, {"REST", t.REST}, {"REDUC", t.REDUC},
                                         {"SCUTIRE", t.SCUTIRE}, {"DATOR", t.DATOR}, {"DEPOZ", t.DEPOZ},
                                         {"MAJOR", t.MAJOR}}))
      return false;
  }
  static const QStringList debtFields{"SUMA", "REST", "REDUC", "SUMA2", "RESTINI"};
  // Datorii is queried only when the settlement updates other taxes; otherwise the map stays
  // empty.
  const auto debts = op.settlement.otherTaxes.isEmpty()
                         ? QHash<std::int64_t, Row>()
                         : storedRows(c, tables::Datorii, "IDDAT", debtFields, IDGOS);
  for (const OtherTaxLine& t : op.balance.others) {
    // Lines with nothing paid are not checked against the stored rows.
    if (t.ACHITAT == 0) continue;
    const auto it = debts.constFind(t.IDDAT);
    if (it == debts.cend() || !same(*it, {{"SUMA", t.SUMA}, {"REST", t.REST}, {"REDUC", t.REDUC}})) return false;
  }
  static const QStringList debitFields{"SUMAINI", "SUMAC"};
  // Debit is queried only when the settlement updates debits; only SUMAC is compared below.
  const auto debits = op.settlement.debits.isEmpty() ? QHash<std::int64_t, Row>()
                                                     : storedRows(c, tables::Debit, "IDDEB", debitFields, IDGOS);
  for (const DebitLine& d : op.balance.debits) {
    if (d.ACHITAT == 0) continue;
    const auto it = debits.constFind(d.IDDEB);
    if (it == debits.cend() || !same(*it, {{"SUMAC", d.SUMAC}})) return false;
  }

  // Inserts one Undel row: IDANUL, IDGOS and the row's key, then the stored values of `fields` in
  // order. A key missing from the map gives an empty Row, so every field is written as NULL.
  const auto snapshot = [&](const QString& table, const char* id, std::int64_t key, const Row& row,
                            const QStringList& fields) {
    QStringList values{idanul, idgos, sql::number(key)};
    for (const QString& f : fields) values.append(valueText(row.value(f)));
    sql::execute(c.data, "INSERT INTO " + sql::table(c.dataDir, table) + "\n(IDANUL, IDGOS, " +
                             QString::fromLatin1(id) + ", " + fields.join(", ") + ")\nVALUES (" + values.join(", ") +
                             ")");
  };
  // Updates only the row of this taxpayer with this key.
  const auto update = [&](const QString& table, const char* id, std::int64_t key, const Row& values,
                          const QStringList& fields) {
    sql::execute(c.data, "UPDATE " + sql::table(c.dataDir, table) + "\nSET " + assignments(values, fields) +
                             "\nWHERE IDGOS=" + idgos + " AND " + QString::fromLatin1(id) + "=" + sql::number(key));
  };
  for (const BalanceUpdate& u : op.settlement.balances) {
    snapshot(tables::UndelSold, "IDRES", u.IDRES, sold.value(u.IDRES), soldFields);
    update(tables::SoldCalc, "IDRES", u.IDRES,
           {{"SUMA", u.SUMA}, {"REST", u.REST}, {"REDUC", u.REDUC}, {"DATOR", u.DATOR}, {"DEPOZ", u.DEPOZ},
            {"MAJOR", u.MAJOR}},
           {"SUMA", "REST", "REDUC", "DATOR", "DEPOZ", "MAJOR"});
  }
  // Only SUMA and REST of Datorii are updated, while all five debt fields are snapshotted.
  for (const OtherTaxUpdate& u : op.settlement.otherTaxes) {
    snapshot(tables::UndelDat, "IDDAT", u.IDDAT, debts.value(u.IDDAT), debtFields);
    update(tables::Datorii, "IDDAT", u.IDDAT, {{"SUMA", u.SUMA}, {"REST", u.REST}}, {"SUMA", "REST"});
  }
  for (const DebitUpdate& u : op.settlement.debits) {
    snapshot(tables::UndelDebit, "IDDEB", u.IDDEB, debits.value(u.IDDEB), debitFields);
    update(tables::Debit, "IDDEB", u.IDDEB, {{"SUMAC", u.SUMAC}}, {"SUMAC"});
  }
  return true;
}

}  // namespace

std::variant<Problem, CommittedDocument> commitPayment(PaymentContext& context, const PreparedOperation& operation,
                                                       const OperationChoice& choice) {
  // The log table is set up before the transaction that takes the lock begins.
  ActionLog log(context.data, context.dataDir);
  log.createTable();
  // The data directory's lock is held from here to the commit: the counters,
  // the duplicate check and the rows are one step for every workstation.
  engine::Transaction transaction(context.data);
  // Checked again under the lock, because the year may have been closed since checkOperation ran.
  if (auto closed = closedYearProblem(context, choice.documentDate)) return *closed;
  DocumentNumbers numbers(context.data, context.dataDir, context.settings);

  CommittedDocument doc;
  // Choosing the transfer type overrides the kind the operation was classified as.
  doc.kind = choice.type == kTypeTransfer ? DocumentKind::Transfer : operation.kind;
  doc.IDCHIT = numbers.documentId();
  // The snapshot id ties the Undel rows written by writeBalances to the document lines stored
  // below.
  doc.IDANUL = numbers.snapshotId();
  if (!writeBalances(context, operation, doc.IDANUL)) return Problem{QStringLiteral("Operare"), changedMeanwhile(), {}};

  // The typed number is used only by non-receipt lines and, when no receipt number is taken, as
  // the document number.
  const std::int64_t typed = documentNumber(choice.number);
  const QString series = context.settings.ReadSetting(context.user.name, QStringLiteral("SERIA"));
  // Zero means no receipt number has been taken yet for this document.
  std::int64_t receiptNumber = 0;
  const TaxpayerHeader& t = operation.taxpayer;
  for (const DocumentLine& l : operation.lines) {
    ReceiptRecord r;
    r.IDCHIT = doc.IDCHIT;
    r.IDGOS = t.IDGOS;
    r.IDANUL = doc.IDANUL;
    // A transfer stores every line as "V", whatever type the grouping gave it.
    r.TIP = doc.kind == DocumentKind::Transfer ? QStringLiteral("V") : l.TIP;
    if (r.TIP == QLatin1String("C")) {
      // The first "C" line takes the user's next receipt number under the lock, and every later
      // "C" line shares it. For lines C, C, N, one number is taken and duplicate-checked, and the
      // N line gets its own NR or the typed number.
      if (receiptNumber == 0) {
        receiptNumber = numbers.receiptNumber(context.user.name);
        if (auto duplicate = duplicateReceiptProblem(context, series, receiptNumber)) return *duplicate;
      }
      r.SERIA = series;
      r.NR = receiptNumber;
    } else {
      r.SERIA = QStringLiteral(" - ");
      // A non-receipt line keeps its own NR unless that is 0 or the document is a transfer.
      r.NR = l.NR == 0 || doc.kind == DocumentKind::Transfer ? typed : l.NR;
    }
    r.DATAI = choice.documentDate;
    r.SATUL = t.SATUL;
    r.ROL = t.ROL;
    r.GRUPA = l.GRUPA;
    r.DENUM = l.DENUM;
    r.CODCLAS = l.CODCLAS;
    r.NUMEP = t.NUMEP;
    r.CNP = t.CNP;
    r.ADRESA = t.ADRESA;
    r.TIPF = operation.naturalPerson() ? QStringLiteral("F") : QStringLiteral("J");
    // The payer is stored with spaces cleaned, in upper case, cut to kPayerLength.
    r.PLATNUME = CleanSpaces(choice.payer).toUpper().left(kPayerLength);
    r.INCANUME = context.user.name;
    r.LEGITIMA = context.user.legitimation;
    r.RESTANTA = l.amounts.RESTANTA;
    r.MAJOREST = l.amounts.MAJOREST;
    r.DEPOZIT = l.amounts.DEPOZIT;
    r.CURENT = l.amounts.CURENT;
    r.MAJOR = l.amounts.MAJOR;
    r.REDUCERE = l.amounts.REDUCERE;
    r.TOTAL = l.TOTAL;
    sql::execute(context.data, insertStatement(context.dataDir, tables::Chitante, r));
    doc.lines.append(r);
  }
  // For example, a receipt number 57 wins over any typed number; with no "C" line the typed number
  // is used.
  doc.number = QString::number(receiptNumber != 0 ? receiptNumber : typed);
  log.log(context.now, context.user.name, t.ROL, ActionLog::paymentText(lineType(doc.kind), doc.number));
  transaction.commit();
  // The counters are published only after the rows are committed; a failure to raise them comes
  // back as the notice, not as a lost document.
  doc.notice = numbers.publish();
  return doc;
}

}  // namespace dajdor::collect
