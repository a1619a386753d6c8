// A listing as data, computed from the tables before any cell is written: the
// header markers of its template and the records its "#DBF" row is repeated
// for, under the field names the template's cells use.
#pragma once

#include "sheet/record_rows.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace dajdor::reports {

struct ListingMarker {
  QString marker;  // "#DATA"
  QString text;
  std::optional<std::int64_t> number;  // written as a number instead of the text
};

struct ListingTable {
  std::vector<std::string> fields;
  std::vector<std::vector<sheet::FieldValue>> rows;
  QList<ListingMarker> markers;
  // Rows the listing stands for when the template has no record row (a table
  // of counts and sums); otherwise rows.size().
  std::optional<int> counted;

  int rowCount() const { return counted.value_or(static_cast<int>(rows.size())); }
  void mark(const QString& marker, const QString& text) { markers.append({marker, text, std::nullopt}); }
  void markNumber(const QString& marker, std::int64_t number) { markers.append({marker, {}, number}); }
};

sheet::FieldValue textField(const QString& text);
sheet::FieldValue dateField(const QDate& day);
inline sheet::FieldValue numberField(double value) { return sheet::FieldValue::ofNumber(value); }

// The rows of a table read once, as the record row of a template takes them: each
// row is freed once passed, so the table and the sheet's copy never both hold them all.
class ListingRecords : public sheet::RecordSource {
 public:
  explicit ListingRecords(ListingTable& table) : table_(table) {}
  std::vector<std::string> fieldNames() const override { return table_.fields; }
  bool next() override {
    if (position_ < table_.rows.size()) std::vector<sheet::FieldValue>().swap(table_.rows[position_]);
    return ++position_ < table_.rows.size();
  }
  sheet::FieldValue field(std::size_t index) const override { return table_.rows[position_][index]; }
  std::optional<std::size_t> count() const override { return table_.rows.size(); }

 private:
  ListingTable& table_;
  std::size_t position_ = static_cast<std::size_t>(-1);
};

}  // namespace dajdor::reports
