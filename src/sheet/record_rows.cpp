/*
 * Expands a template's record row into one row per record read from a RecordSource. recordMarkers
 * finds the "#DBF" cells, and the lowest row holding one is the record row. slotsOf maps that
 * row's marker cells to a field index or to the running number. fillRecordRows inserts copies of
 * the row above it, writes each record into its own copy through write, and finally deletes the
 * template row. When the source knows its count, the copies are made in blocks and filled as the
 * records are read; otherwise every record's slot values are gathered first.
 */
#include "sheet/record_rows.h"

#include "sheet/cell_text.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace sheet {
namespace {

constexpr std::string_view kRecordMarker = "#DBF";

// Only a plain text cell counts: a formula whose result reads "#DBF" is not a marker.
bool isMarker(const Worksheet& sheet, int row, int column, std::string_view marker) {
  return sheet.value(row, column).kind == CellValue::Kind::Text && sheet.formula(row, column).empty() &&
         markerKey(sheet.text(row, column)) == marker;
}

// What a column of the record row receives.
struct Slot {
  int column = 0;
  std::optional<std::size_t> field;  // none: the running number
};

// A cell that is not text, or that holds a formula, never becomes a slot. A "#" cell whose name
// matches no field also gets no slot, so it is copied unchanged into every record.
std::vector<Slot> slotsOf(const Worksheet& sheet, int row, const std::vector<std::string>& fields) {
  std::vector<Slot> slots;
  const int lastColumn = sheet.lastColumn();
  for (int column = 1; column <= lastColumn; ++column) {
    if (sheet.value(row, column).kind != CellValue::Kind::Text || !sheet.formula(row, column).empty()) continue;
    const std::string text = markerKey(sheet.text(row, column));
    if (text == "%NRCRT" || text == "#NRCRT") {
      slots.push_back(Slot{column, std::nullopt});
      continue;
    }
    // A lone "#" has no name after it and is skipped. Otherwise the first field whose key equals
    // the rest wins; for example "#NUME" with fields {"cod", "nume"} gives Slot{column, 1}.
    if (text.size() < 2 || text.front() != '#') continue;
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (markerKey(fields[i]) == text.substr(1)) {
        slots.push_back(Slot{column, i});
        break;
      }
  }
  return slots;
}

// Every slot is overwritten or cleared in each copy, so the copied marker text never survives into
// a record row.
void write(Worksheet& sheet, int row, int column, const FieldValue& value) {
  switch (value.kind) {
    case FieldValue::Kind::Text:
      if (value.text.empty()) sheet.clear(row, column);
      else sheet.setText(row, column, value.text);
      return;
    case FieldValue::Kind::Number:
      if (value.number == 0) sheet.clear(row, column);
      else sheet.setNumber(row, column, value.number);
      return;
    case FieldValue::Kind::Date:
      sheet.setDate(row, column, value.date);
      return;
    case FieldValue::Kind::Null:
      sheet.clear(row, column);
      return;
  }
}

// The scan is row by row, so the last address found lies in the lowest marker row.
std::vector<CellAddress> recordMarkers(const Worksheet& sheet) {
  std::vector<CellAddress> found;
  const int lastRow = sheet.lastRow(), lastColumn = sheet.lastColumn();
  for (int row = 1; row <= lastRow; ++row)
    for (int column = 1; column <= lastColumn; ++column)
      if (isMarker(sheet, row, column, kRecordMarker)) found.push_back(CellAddress{row, column});
  return found;
}

}  // namespace

int findRecordRow(const Worksheet& sheet) {
  const std::vector<CellAddress> markers = recordMarkers(sheet);
  return markers.empty() ? 0 : markers.back().row;
}

int fillRecordRows(Worksheet& sheet, RecordSource& records) {
  const std::vector<CellAddress> markers = recordMarkers(sheet);
  if (markers.empty()) return 0;
  const int recordRow = markers.back().row;
  // The "#DBF" cells are emptied before slotsOf runs, so they are not copied into each record and
  // are never taken for a field named DBF.
  for (const CellAddress& at : markers) sheet.clear(at.row, at.column);

  const std::vector<Slot> slots = slotsOf(sheet, recordRow, records.fieldNames());
  // Copies are inserted above the template, so record k (from 0) sits in row recordRow + k and
  // gets running number k + 1.
  const auto writeRecord = [&](int k, const std::function<FieldValue(std::size_t slot)>& valueAt) {
    for (std::size_t s = 0; s < slots.size(); ++s) {
      if (slots[s].field) write(sheet, recordRow + k, slots[s].column, valueAt(s));
      else sheet.setNumber(recordRow + k, slots[s].column, k + 1);
    }
  };
  // The copies are inserted a block at a time: one pass over the formulas per block
  // instead of one per record, and a source that frees what was read (a listing's
  // table) never stands whole beside all the new rows. A source that cannot count
  // its records is read whole first.
  int count = 0;
  if (const std::optional<std::size_t> known = records.count()) {
    count = static_cast<int>(*known);
    constexpr int kBlockRows = 2048;
    // The template moves down by each block inserted above it, so it always stands at recordRow +
    // done. For example, with recordRow 5 and count 3000, the first block copies row 5 into rows 5
    // to 2052 and pushes the template to 2053. The second block copies row 2053 into rows 2053 to
    // 3004, leaving the template at 3005.
    for (int done = 0; done < count; done += kBlockRows) {
      const int block = std::min(kBlockRows, count - done);
      sheet.insertRowCopies(recordRow + done, 1, recordRow + done, block);
      for (int k = done; k < done + block && records.next(); ++k)
        writeRecord(k, [&](std::size_t s) { return records.field(*slots[s].field); });
    }
  } else {
    // Each line holds one value per slot, in slot order. Running-number slots get a Null
    // placeholder that writeRecord never reads.
    std::vector<std::vector<FieldValue>> values;
    while (records.next()) {
      std::vector<FieldValue> line;
      line.reserve(slots.size());
      for (const Slot& slot : slots) line.push_back(slot.field ? records.field(*slot.field) : FieldValue{});
      values.push_back(std::move(line));
    }
    count = static_cast<int>(values.size());
    // insertRowCopies refuses zero copies, so an empty source inserts nothing.
    if (count > 0) sheet.insertRowCopies(recordRow, 1, recordRow, count);
    for (int k = 0; k < count; ++k)
      writeRecord(k, [&](std::size_t s) { return values[static_cast<std::size_t>(k)][s]; });
  }
  // After all insertions the template stands at recordRow + count. With no records this deletes
  // the record row itself.
  sheet.deleteRows(recordRow + count, 1);
  return count;
}

}  // namespace sheet
