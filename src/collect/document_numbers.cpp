/*
 * Hands out the numbers one stored document consumes and records them so they can be published
 * after the commit. The constructor fixes IDCHIT as the larger of the settings counter and the
 * first identifier the tables leave unused. When the counter is behind, it scans Chitante from
 * that counter on and records what those documents already took. counter then serves the larger of
 * the settings value and that record. Each take only marks a value in published_, and publish
 * raises the settings counters past the marked values.
 */
#include "collect/document_numbers.h"

#include "collect/receipt_record.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::collect {
namespace {

const QString kServer = QStringLiteral("SERVER");
const QString kDocumentKey = QStringLiteral("IDCHIT");
const QString kSnapshotKey = QStringLiteral("IDANUL");
const QString kReceiptKey = QStringLiteral("CHIT");
const QString kOrderKey = QStringLiteral("OP");

}  // namespace

DocumentNumbers::DocumentNumbers(engine::Database& data, QString dataDir, SettingsFile& settings)
    : data_(data),
      dataDir_(std::move(dataDir)),
      settings_(settings),
      identifiers_(data_, dataDir_, settings_),
      published_(settings_) {
  const std::int64_t counted = settings_.counterNumber(kServer, kDocumentKey);
  const std::int64_t unused = identifiers_.firstUnused(kDocumentKey);
  // Documents stored at or past the counted IDCHIT used numbers whose counters were never written;
  // e.g. a counter of 40 with identifiers free from 43 means documents 40 to 42 are scanned.
  if (counted < unused) passOverStored(counted);
  IDCHIT_ = std::max(counted, unused);
  // The chosen IDCHIT is marked at once, so publish raises the counter past it.
  published_.raisePast(kServer, kDocumentKey, IDCHIT_);
}

void DocumentNumbers::passOverStored(std::int64_t IDCHIT) {
  const auto rows = sql::query(data_, "SELECT * FROM " + sql::table(dataDir_, tables::Chitante) +
                                          "\nWHERE IDCHIT>=" + sql::number(IDCHIT));
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const ReceiptRecord line = receiptRecordAt(*rows, r);
    if (line.IDANUL > 0) passOver(kServer, kSnapshotKey, line.IDANUL);
    if (line.TIP == QLatin1String("C")) passOver(line.INCANUME, kReceiptKey, line.NR);
    // Receipt numbers are passed over in the cashier's own section (INCANUME); a payment-order
    // number is passed over only on lines whose IDANUL is -1.
    if (line.TIP == QLatin1String("O") && line.IDANUL == -1) passOver(kServer, kOrderKey, line.NR);
  }
}

void DocumentNumbers::passOver(const QString& section, const QString& key, std::int64_t used) {
  published_.raisePast(section, key, used);
  for (Taken& t : leftover_) {
    // Sections compare without regard to case and keys compare exactly, so one section written in
    // two cases shares a single record.
    if (t.section.compare(section, Qt::CaseInsensitive) == 0 && t.key == key) {
      t.next = std::max(t.next, used + 1);
      return;
    }
  }
  leftover_.append({section, key, used + 1});
}

std::int64_t DocumentNumbers::counter(const QString& section, const QString& key) {
  std::int64_t value = settings_.counterNumber(section, key);
  for (const Taken& t : leftover_)
    if (t.section.compare(section, Qt::CaseInsensitive) == 0 && t.key == key) value = std::max(value, t.next);
  return value;
}

void DocumentNumbers::take(const QString& section, const QString& key, std::int64_t value) {
  published_.raisePast(section, key, value);
}

std::int64_t DocumentNumbers::snapshotId() {
  // IDANUL also starts past every value the snapshot identifiers already hold, so a stale counter
  // cannot repeat one.
  const std::int64_t id = std::max<std::int64_t>(counter(kServer, kSnapshotKey), identifiers_.firstUnused(kSnapshotKey));
  take(kServer, kSnapshotKey, id);
  return id;
}

std::int64_t DocumentNumbers::receiptNumber(const QString& user) {
  // The number comes from the user's own section, so each cashier's receipts are counted
  // separately.
  const std::int64_t number = counter(user, kReceiptKey);
  take(user, kReceiptKey, number);
  return number;
}

std::int64_t DocumentNumbers::paymentOrderNumber() {
  const std::int64_t number = counter(kServer, kOrderKey);
  take(kServer, kOrderKey, number);
  return number;
}

QString DocumentNumbers::publish() noexcept { return published_.publish(); }

}  // namespace dajdor::collect
