// One cursor over a page table of the data directory (one row per taxpayer),
// reaching each taxpayer's row by IDGOS without a pass over the table; a
// missing row is appended with every column blank: numbers 0, texts empty,
// dates 1 January of the working year, as a completed page holds them.
#pragma once

#include "store/engine/cursor.h"
#include "store/engine/database.h"

#include <QList>
#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>

namespace dajdor::reg {

// Column and value pairs written into one row.
using ColumnValues = QList<std::pair<QString, engine::Value>>;

class TaxpayerRows {
 public:
  TaxpayerRows(engine::Database& db, const QString& path, int workYear);

  bool has(std::int64_t idgos) const { return rows_.contains(idgos); }
  // Appends the taxpayer's row, blank but for `values`, when he has none.
  void ensure(std::int64_t idgos, const ColumnValues& values = {});
  // Moves to the taxpayer's row (ensure() first); field() reads it as stored.
  void seek(std::int64_t idgos) { cursor_->moveTo(rows_.at(idgos)); }
  engine::Value field(const QString& name) const { return cursor_->field(name.toStdString()); }
  // Writes `values` into the row seek() reached.
  void write(const ColumnValues& values);
  // ensure(), seek(), then write().
  void put(std::int64_t idgos, const ColumnValues& values);
  std::size_t count() const { return cursor_->rowCount(); }
  std::int64_t idgosAt(std::size_t row) const;

 private:
  void set(const ColumnValues& values);
  std::unique_ptr<engine::Cursor> cursor_;
  std::unordered_map<std::int64_t, std::size_t> rows_;
  ColumnValues blank_;
};

}  // namespace dajdor::reg
