/*
 * Keeps a live, ordered list of one table's record numbers (those not marked deleted that pass an
 * optional filter) and navigates it, reading values either from the table or, while editing, from
 * a private record buffer. Each read path calls sync first, which compares the table state's
 * version counters with those noted here and either extends the list with appended records or
 * rebuilds it. Edits follow append/edit, then setField, then post or cancel. post and remove write
 * inside a catalog statement that reopens the table first.
 */
#include "store/engine/cursor.h"

#include "store/engine/storage/table_state.h"

#include <algorithm>

namespace engine {
namespace {

// Field offsets count from after the record's first byte, hence the +1; the view spans the field's
// declared length.
std::string_view bufferField(const std::string& buffer, const dbf::Layout& layout, std::size_t field) {
  return {buffer.data() + 1 + layout.offsets[field], static_cast<std::size_t>(layout.fields[field].length)};
}

}  // namespace

// The exclusive claim is taken before the first rebuild, so the initial row list is scanned under
// it; the destructor releases it only when it was taken.
TableCursor::TableCursor(Catalog& catalog, std::string pathText, bool exclusive)
    : catalog_(catalog), pathText_(std::move(pathText)), table_(catalog.openResident(pathText_)), exclusive_(exclusive) {
  if (exclusive_) catalog_.acquireExclusive(*table_);
  rebuild();
  resetPosition();
}

TableCursor::~TableCursor() {
  if (exclusive_) catalog_.releaseExclusive(*table_);
}

std::size_t TableCursor::columnCount() const { return table_->fields().size(); }
const std::string& TableCursor::columnName(std::size_t column) const { return table_->fields().at(column).name; }
int TableCursor::columnIndex(std::string_view name) const { return table_->fieldIndex(name); }

std::size_t TableCursor::rowCount() const {
  sync();
  // While appending, the new row sits one past the last listed record, so it is counted here.
  return rows_.size() + (mode_ == Mode::Append ? 1 : 0);
}

Value TableCursor::value(std::size_t row, std::size_t column) const {
  sync();
  const auto& layout = table_->state().layout;
  // Only a column beyond the layout throws; a row past the list yields a default Value rather than
  // an error.
  if (column >= layout.fields.size()) throw Error("Coloana " + std::to_string(column) + " nu există în tabela " + table_->name() + ".");
  // During append or edit, the current row is decoded from the buffer, so values set but not yet
  // posted are already visible.
  if (mode_ != Mode::Browse && row == pos_) return dbf::decode(layout.fields[column], bufferField(buffer_, layout, column));
  if (row >= rows_.size()) return Value();
  return table_->get(rows_[row], static_cast<int>(column));
}

// Rows follow the table: when records were only appended the list grows by the
// new ones (bulk appends stay linear); after deletions, reloads or (with a filter)
// changed values it is rebuilt, keeping the current record when it is still there.
void TableCursor::sync() const {
  // The list is stale when records changed, or, with a filter, when any content changed, since a
  // value change can move a record in or out of the filter.
  const auto& s = table_->state();
  const bool stale = s.rowsVersion != rowsVersion_ || (filter_ && s.contentVersion != contentVersion_);
  if (!stale) return;
  // sync is called from const readers but caches the list, so it writes through a cast.
  auto& self = const_cast<TableCursor&>(*this);
  // Cheap path: the layout has not changed and, with a filter, no record was edited, so only
  // records at or past scanned_ are new and are scanned and appended.
  if (s.reshapeVersion == reshapeVersion_ && (!filter_ || s.editVersion == editVersion_)) {
    self.scanFrom(scanned_);
    self.noteVersions();
    return;
  }
  // Remembers the current record so that after the rebuild the cursor lands on it, or on the
  // record that follows it when it is gone.
  const bool had = pos_ < rows_.size();
  const std::uint32_t rec = had ? rows_[pos_] : 0;
  self.rebuild();
  if (had) self.positionOn(rec);
}

void TableCursor::rebuild() {
  // A reshaped table gets its filter reparsed from the stored text against the new layout.
  if (filter_ && table_->state().reshapeVersion != reshapeVersion_) filter_.emplace(filterText_, *table_);  // layout may have changed
  rows_.clear();
  scanFrom(0);
  noteVersions();
  // Clamps the position into the new list, for example to index 1 when only two rows remain.
  if (pos_ >= rows_.size()) pos_ = rows_.empty() ? 0 : rows_.size() - 1;
  if (rows_.empty()) eof_ = bof_ = true;
}

// Record numbers are scanned in ascending order, so rows_ stays sorted and lower_bound lookups
// elsewhere are valid.
void TableCursor::scanFrom(std::uint32_t first) {
  const std::uint32_t n = table_->recordCount();
  for (std::uint32_t rec = first; rec < n; ++rec)
    if (!table_->isDeleted(rec) && (!filter_ || filter_->matches(*table_, rec))) rows_.push_back(rec);
  scanned_ = n;
}

void TableCursor::noteVersions() {
  const auto& s = table_->state();
  rowsVersion_ = s.rowsVersion;
  contentVersion_ = s.contentVersion;
  reshapeVersion_ = s.reshapeVersion;
  editVersion_ = s.editVersion;
}

void TableCursor::positionOn(std::uint32_t rec) {
  // Example: rows_ {2, 9} after record 5 was deleted, and rec is 5; the first record not below 5
  // is 9 at index 1. For rec 12 the index is 2, clamped to 1, again record 9.
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), rec);
  const std::size_t index = static_cast<std::size_t>(it - rows_.begin());
  if (rows_.empty()) {
    pos_ = 0;
    eof_ = bof_ = true;
  } else {
    pos_ = std::min(index, rows_.size() - 1);
    eof_ = bof_ = false;
  }
}

std::uint32_t TableCursor::currentRecord() const {
  sync();
  // Throws on an empty list; bookmark() inherits this.
  if (pos_ >= rows_.size()) throw Error("Tabela " + table_->name() + " nu are o înregistrare curentă.");
  return rows_[pos_];
}

void TableCursor::setFilter(std::string_view filter) {
  // Any pending edit is dropped first. The new filter is parsed into a local before filter_
  // changes, so a parse failure leaves the old filter and its text in place.
  cancel();
  const std::string text(filter);
  // Text made only of spaces and tabs switches the filter off.
  const bool blank = text.find_first_not_of(" \t") == std::string::npos;
  std::optional<RecordFilter> parsed;
  if (!blank) parsed.emplace(text, *table_);
  filter_ = std::move(parsed);
  filterText_ = blank ? std::string() : text;
  rebuild();
  resetPosition();
}

Cursor::Bookmark TableCursor::bookmark() const { return currentRecord(); }

bool TableCursor::gotoBookmark(Bookmark b) {
  sync();
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), b);
  // Only an exact match counts: a record that is deleted or filtered out gives false and the
  // position is unchanged.
  if (it == rows_.end() || *it != b) return false;
  moveTo(static_cast<std::size_t>(it - rows_.begin()));
  return true;
}

template <class Work>
void TableCursor::asStatement(Work&& work) {
  catalog_.beginStatement(true);
  try {
    // Reopening here lets the write see the current file; the old table_ handle is replaced for
    // the cursor's whole life.
    table_ = catalog_.openResident(pathText_);  // sees what other programs wrote meanwhile
    work();
  } catch (...) {
    catalog_.abortStatement();
    throw;
  }
  catalog_.endStatement();
}

void TableCursor::append() {
  // Any pending edit or append is posted before a new append starts.
  post();
  const auto& layout = table_->state().layout;
  buffer_.assign(layout.recordLength, ' ');
  mode_ = Mode::Append;
  sync();
  // The position points one past the last row, which is the buffer row counted by rowCount.
  pos_ = rows_.size();
  eof_ = bof_ = false;
}

void TableCursor::edit() {
  // Calling edit again while already editing or appending keeps the current buffer.
  if (mode_ != Mode::Browse) return;
  editRec_ = currentRecord();
  const auto& s = table_->state();
  buffer_.assign(s.record(editRec_), s.layout.recordLength);
  mode_ = Mode::Edit;
}

void TableCursor::setField(std::string_view name, const Value& v) {
  if (mode_ == Mode::Browse)
    throw Error("Tabela " + table_->name() + " nu este în modul de adăugare sau modificare.");
  const int index = table_->fieldIndex(name);
  if (index < 0) throw Error("Câmpul " + std::string(name) + " nu există în tabela " + table_->name() + ".");
  const auto& layout = table_->state().layout;
  const auto f = static_cast<std::size_t>(index);
  // Each field is encoded into a blank-filled scratch of exactly its width and then copied in, so
  // the rest of the buffer is untouched.
  std::string bytes(static_cast<std::size_t>(layout.fields[f].length), ' ');
  dbf::encode(table_->name(), layout.fields[f], v, bytes.data());
  std::copy(bytes.begin(), bytes.end(), buffer_.begin() + 1 + layout.offsets[f]);
}

void TableCursor::post() {
  if (mode_ == Mode::Browse) return;
  std::uint32_t rec = 0;
  // Taken before asStatement reopens the table, so it says whether the list matched the table
  // before this write.
  const bool inSync = table_->state().reshapeVersion == reshapeVersion_ && table_->state().editVersion == editVersion_;
  asStatement([&] {
    const auto& layout = table_->state().layout;
    // A layout change by another writer throws here, before mode_ is reset, so the buffer and mode
    // stay for a retry or cancel.
    if (buffer_.size() != layout.recordLength)
      throw Error("Structura tabelei " + table_->name() + " s-a schimbat; modificarea nu a fost salvată.");
    if (mode_ == Mode::Append) {
      std::vector<Value> values;
      for (std::size_t f = 0; f < layout.fields.size(); ++f)
        values.push_back(dbf::decode(layout.fields[f], bufferField(buffer_, layout, f)));
      rec = table_->appendRecord(values);
    } else {
      rec = editRec_;
      const TableState& s = table_->state();
      for (std::size_t f = 0; f < layout.fields.size(); ++f) {
        const std::string_view now(s.record(rec) + 1 + layout.offsets[f], static_cast<std::size_t>(layout.fields[f].length));
        const std::string_view wanted = bufferField(buffer_, layout, f);
        // Only fields whose bytes differ from the stored record are written back.
        if (now != wanted) table_->set(rec, static_cast<int>(f), dbf::decode(layout.fields[f], wanted));
      }
    }
  });
  const bool edited = mode_ == Mode::Edit;
  mode_ = Mode::Browse;
  buffer_.clear();
  // When the list was current and only this record changed, it is patched in place (dropped if it
  // no longer matches, plus any newly appended records) and the noted versions are updated, so the
  // following sync finds nothing stale and skips a full rebuild.
  if (edited && filter_ && inSync && table_->state().reshapeVersion == reshapeVersion_) {
    // Only this record's values changed: it stays in the list or leaves it.
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), rec);
    if (it != rows_.end() && *it == rec && !filter_->matches(*table_, rec)) rows_.erase(it);
    scanFrom(scanned_);
    noteVersions();
  }
  sync();
  // After an append, the cursor lands on the new record, or on the next listed one when the filter
  // excludes it.
  positionOn(rec);
}

void TableCursor::cancel() {
  if (mode_ == Mode::Browse) return;
  mode_ = Mode::Browse;
  buffer_.clear();
  sync();
  // Leaving append mode removes the extra row, so a position on it moves back to the last row.
  if (pos_ >= rows_.size()) {
    pos_ = rows_.empty() ? 0 : rows_.size() - 1;
    eof_ = bof_ = rows_.empty();
  }
}

void TableCursor::remove() {
  cancel();
  // Throws when there is no current row; any pending buffer has already been discarded.
  const std::uint32_t rec = currentRecord();
  asStatement([&] { table_->markDeleted(rec); });
  sync();
  // The deleted record has left the list, so this lands on the record after it, or on the last
  // row.
  positionOn(rec);
}

void TableCursor::refresh() {
  cancel();
  const bool had = pos_ < rows_.size();
  const std::uint32_t rec = had ? rows_[pos_] : 0;
  table_ = catalog_.openResident(pathText_);
  // Zeroing the noted counters makes sync see a mismatch and take the full rebuild path whenever
  // the table's counters are nonzero.
  rowsVersion_ = reshapeVersion_ = 0;
  sync();
  if (had) positionOn(rec);
}

}  // namespace engine
