/*
 * Opens one cursor on a page table and indexes its rows by IDGOS at construction, so has, seek and
 * put reach a taxpayer without a scan. ensure appends a blank row for an IDGOS the table lacks and
 * records where that row sits.
 */
#include "register/taxpayer_rows.h"

namespace dajdor::reg {

using engine::Value;

TaxpayerRows::TaxpayerRows(engine::Database& db, const QString& path, int workYear)
    : cursor_(db.openTable(path.toStdString())) {
  const int id = cursor_->columnIndex("IDGOS");
  // When two rows share an IDGOS, emplace keeps the first.
  for (std::size_t row = 0; row < cursor_->rowCount(); ++row) rows_.emplace(cursor_->value(row, id).toInt(), row);
  engine::DayNumber firstDay = 0;
  engine::dayFromDate(workYear, 1, 1, firstDay);
  for (const engine::FieldDesc& f : db.fields(path.toStdString())) {
    const QString name = QString::fromStdString(f.name);
    // Only C, N, F and D fields get a blank value; fields of other types are left as the append
    // leaves them.
    if (f.type == 'C') blank_.append({name, Value::text({})});
    if (f.type == 'N' || f.type == 'F') blank_.append({name, Value::integer(0)});
    if (f.type == 'D') blank_.append({name, Value::date(firstDay)});
  }
}

void TaxpayerRows::ensure(std::int64_t idgos, const ColumnValues& values) {
  if (has(idgos)) return;
  cursor_->append();
  set(blank_);
  set(values);
  // IDGOS is set after the values, so it overrides any IDGOS they carry.
  cursor_->setField("IDGOS", Value::integer(idgos));
  cursor_->post();
  // The appended row is recorded at rowCount minus one, the last position.
  rows_.emplace(idgos, cursor_->rowCount() - 1);
}

void TaxpayerRows::write(const ColumnValues& values) {
  cursor_->edit();
  set(values);
  cursor_->post();
}

void TaxpayerRows::put(std::int64_t idgos, const ColumnValues& values) {
  ensure(idgos);
  seek(idgos);
  write(values);
}

std::int64_t TaxpayerRows::idgosAt(std::size_t row) const {
  return cursor_->value(row, cursor_->columnIndex("IDGOS")).toInt();
}

void TaxpayerRows::set(const ColumnValues& values) {
  for (const auto& [name, value] : values) cursor_->setField(name.toStdString(), value);
}

}  // namespace dajdor::reg
