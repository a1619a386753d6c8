/*
 * Loads the Chitante lines of one taxpayer, or of the documents with no taxpayer, and folds them
 * into one entry per document for a history list. reload keeps the raw lines in copy_ and the
 * grouped documents in documents_. Filtering, the name lists and lines() read only those copies,
 * so they show the state of the last reload. modifyDocument changes a stored document's date,
 * series and number under the lock, after checking that no other document uses them.
 */
#include "collect/receipt_history.h"

#include "collect/payment_operation.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QMap>

#include <algorithm>

namespace dajdor::collect {
namespace {

// Removes duplicates, sorts, and puts kAnyFilter first, so the list always has at least that
// entry.
QStringList withAny(QStringList values) {
  values.removeDuplicates();
  values.sort();
  values.prepend(kAnyFilter);
  return values;
}

// An empty filter or kAnyFilter matches every value.
bool matches(const QString& filter, const QString& value) {
  return filter.isEmpty() || filter == kAnyFilter || filter == value;
}

}  // namespace

ReceiptHistory::ReceiptHistory(engine::Database& data, QString dataDir, HistoryScope scope)
    : data_(data), dataDir_(std::move(dataDir)), scope_(scope) {
  reload();
}

void ReceiptHistory::reload() {
  // With no IDGOS in scope, the lines with NULL or -1 are loaded, which is how commitWithoutDebt
  // stores them.
  const QString owner = scope_.IDGOS ? "IDGOS=" + sql::number(*scope_.IDGOS) : "(IDGOS IS NULL OR IDGOS=-1)";
  const auto rows = sql::query(data_, "SELECT * FROM " + sql::table(dataDir_, tables::Chitante) + "\nWHERE " + owner);
  copy_.clear();
  for (std::size_t r = 0; r < rows->rowCount(); ++r) copy_.append(receiptRecordAt(*rows, r));

  // One entry per document: IDCHIT with the fields its lines share.
  QMap<std::int64_t, HistoryDocument> byId;
  for (const ReceiptRecord& l : copy_) {
    auto it = byId.find(l.IDCHIT);
    if (it == byId.end())
      it = byId.insert(l.IDCHIT, {l.IDCHIT, l.IDANUL, l.SERIA, l.NR, l.DATAI, l.TIP, l.PLATNUME, l.INCANUME, 0});
    // The document keeps the latest valid date among its lines.
    if (l.DATAI.isValid() && (!it->DATAI.isValid() || l.DATAI > it->DATAI)) it->DATAI = l.DATAI;
    it->SUMA += l.TOTAL;
  }
  documents_.clear();
  // Documents with no valid date are left out of the list, but their lines stay in copy_ and still
  // feed payers() and cashiers().
  for (const HistoryDocument& d : byId)
    if (d.DATAI.isValid()) documents_.append(d);
  // Ordered by date, then by IDCHIT for documents of the same day.
  std::stable_sort(documents_.begin(), documents_.end(), [](const HistoryDocument& a, const HistoryDocument& b) {
    return a.DATAI != b.DATAI ? a.DATAI < b.DATAI : a.IDCHIT < b.IDCHIT;
  });
}

QList<HistoryDocument> ReceiptHistory::filtered(const QString& payer, const QString& cashier) const {
  QList<HistoryDocument> shown;
  for (const HistoryDocument& d : documents_)
    if (matches(payer, d.PLATNUME) && matches(cashier, d.INCANUME)) shown.append(d);
  return shown;
}

QStringList ReceiptHistory::payers() const {
  QStringList names;
  for (const ReceiptRecord& l : copy_) names.append(l.PLATNUME);
  return withAny(names);
}

QStringList ReceiptHistory::cashiers() const {
  QStringList names;
  for (const ReceiptRecord& l : copy_) names.append(l.INCANUME);
  return withAny(names);
}

QList<ReceiptRecord> ReceiptHistory::lines(std::int64_t IDCHIT) const {
  QList<ReceiptRecord> lines;
  for (const ReceiptRecord& l : copy_)
    if (l.IDCHIT == IDCHIT) lines.append(l);
  return lines;
}

// With nothing selected every button stays off. A cancelled document can be printed but not
// modified or cancelled again, and only an administrator sees delete, and only for a cancelled
// one.
HistoryButtons historyButtons(const HistoryDocument* selected, bool modificationAllowed, const CurrentUser& user) {
  HistoryButtons b;
  if (!selected) return b;
  b.print = true;
  b.modify = modificationAllowed && !selected->cancelled();
  b.cancel = !selected->cancelled();
  b.deleteVisible = user.isAdministrator() && selected->cancelled();
  return b;
}

std::optional<Problem> modifyDocument(PaymentContext& context, std::int64_t IDCHIT, const QDate& date,
                                      const QString& series, const QString& number) {
  const QString title = QStringLiteral("Modificare");
  if (context.user.isRestrictedUser())
    return Problem{title, QStringLiteral("Nu aveti dreptul sa modificati chitantele!"), {}};
  const std::int64_t nr = documentNumber(number);
  if (nr <= 0) return Problem{{}, QStringLiteral("Numar incorect!"), kModifyNumberField};
  if (!date.isValid()) return Problem{{}, QStringLiteral("Data incorecta!"), kModifyDateField};
  // The series is compared and stored trimmed, upper-case, and cut to 10 characters.
  const QString seria = series.trimmed().toUpper().left(10);
  // Under the data directory's lock, so no other workstation takes the number in between.
  engine::Transaction transaction(context.data);
  // Passing IDCHIT as `except` keeps the document's own lines from counting as a duplicate.
  if (const auto other = documentWithNumber(context.data, context.dataDir, seria, nr, IDCHIT))
    return Problem{title,
                   QStringLiteral("Seria %1 nr.%2 este deja folosita de alta chitanta (ROL %3 din %4)!\r"
                                  "Alegeti alt numar.")
                       .arg(seria, QString::number(nr), other->ROL, other->DATAI.toString("dd.MM.yyyy")),
                   kModifyNumberField};
  // Every line of the document gets the new date, series and number.
  sql::execute(context.data, "UPDATE " + sql::table(context.dataDir, tables::Chitante) + "\nSET DATAI=" +
                                 sql::date(date) + ", SERIA=" + sql::quote(seria) + ", NR=" + sql::number(nr) +
                                 "\nWHERE IDCHIT=" + sql::number(IDCHIT));
  transaction.commit();
  return std::nullopt;
}

}  // namespace dajdor::collect
