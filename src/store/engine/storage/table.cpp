/*
 * Table gives checked access to the records of one TableState. Byte 0 of each record is the
 * deletion flag ('*' means deleted), and field bytes follow at 1 plus the layout offset, decoded
 * and encoded through the dbf helpers. Two caches in the state are built lazily: per-field indexes
 * from stored key to ascending record numbers, built by lookup, and per-field largest values,
 * built by largest. set, appendRecord and markDeleted keep both caches current, tell the observer
 * before bytes change, note which disk records need writing and bump the version counters.
 */
#include "store/engine/storage/table.h"

#include "store/engine/storage/table_state.h"

#include <algorithm>
#include <strings.h>

namespace engine {
namespace {

// A non-empty damage text blocks writing only; reads still go ahead.
void refuseDamaged(const TableState& s) {
  if (!s.damage.empty())
    throw Error("Tabela " + s.name + " este deteriorată (" + s.damage + "); nu se scrie în ea.");
}

[[noreturn]] void refuseForeignField(const TableState& s, const FieldDesc& f, const char* what) {
  throw Error("Câmpul " + f.name + " al tabelei " + s.name + " are tipul „" + std::string(1, f.type) +
              "”, pe care programul nu îl poate scrie; " + what + ".");
}

void checkRecord(const TableState& s, std::uint32_t rec) {
  if (rec >= s.count)
    throw Error("Înregistrarea " + std::to_string(rec) + " nu există în tabela " + s.name + ".");
}

void checkField(const TableState& s, int field) {
  if (field < 0 || static_cast<std::size_t>(field) >= s.layout.fields.size())
    throw Error("Câmpul " + std::to_string(field) + " nu există în tabela " + s.name + ".");
}

std::string_view fieldBytes(const TableState& s, std::uint32_t rec, int field) {
  const auto f = static_cast<std::size_t>(field);
  // The offset starts past the flag byte at position 0.
  return {s.record(rec) + 1 + s.layout.offsets[f], static_cast<std::size_t>(s.layout.fields[f].length)};
}

// Index vectors stay ascending: lookup builds them in record order, and this function and
// eraseSorted keep that order.
void insertSorted(std::vector<std::uint32_t>& recs, std::uint32_t rec) {
  recs.insert(std::lower_bound(recs.begin(), recs.end(), rec), rec);
}

void eraseSorted(std::vector<std::uint32_t>& recs, std::uint32_t rec) {
  const auto it = std::lower_bound(recs.begin(), recs.end(), rec);
  if (it != recs.end() && *it == rec) recs.erase(it);
}

Value decodeField(const TableState& s, std::uint32_t rec, int field) {
  return dbf::decode(s.layout.fields[static_cast<std::size_t>(field)], fieldBytes(s, rec, field));
}

// Removes one record from every built index; a largest value it held is
// found again on demand.
void unindex(TableState& s, std::uint32_t rec) {
  std::string key;
  for (auto& [field, index] : s.indexes)
    if (dbf::storedKey(s.layout.fields[static_cast<std::size_t>(field)], fieldBytes(s, rec, field), key)) {
      const auto it = index.find(key);
      if (it != index.end()) eraseSorted(it->second, rec);
    }
  // A record whose value equals a cached largest may have been its only holder, so the entry is
  // dropped and largest() scans again.
  std::erase_if(s.largest, [&](const auto& known) { return decodeField(s, rec, known.first) == known.second; });
}

void raiseLargest(Value& largest, const Value& v) {
  if (Value::compare(v, largest) > 0) largest = v;
}

}  // namespace

void TableState::indexRecord(std::uint32_t rec) {
  // Deleted records never enter indexes or largest values.
  if (record(rec)[0] == '*') return;
  std::string key;
  for (auto& [field, index] : indexes)
    if (dbf::storedKey(layout.fields[static_cast<std::size_t>(field)], fieldBytes(*this, rec, field), key))
      insertSorted(index[key], rec);
  for (auto& [field, value] : largest) raiseLargest(value, decodeField(*this, rec, field));
}

void TableState::dropIndexes() {
  indexes.clear();
  largest.clear();
}

void TableState::markDirty(std::uint32_t rec) {
  if (rec >= diskCount || rewrite) return;  // appended records and rewrites are written anyway
  // The flag vector grows lazily to the disk count. The flags prevent duplicates, while the list
  // keeps the order of first change.
  if (dirtyFlag.size() < diskCount) dirtyFlag.resize(diskCount, false);
  if (dirtyFlag[rec]) return;
  dirtyFlag[rec] = true;
  dirtyList.push_back(rec);
}

void TableState::clearChanges() {
  dirtyList.clear();
  dirtyFlag.clear();
  rewrite = false;
  created = false;
}

void TableState::replaceLayout(dbf::Layout newLayout, std::string newImage, std::uint32_t newCount) {
  layout = std::move(newLayout);
  image.assign(std::move(newImage));
  count = newCount;
  // Indexes are dropped because their keys depend on the old layout. rewrite makes the whole file
  // be written, so per-record dirty state goes too.
  dropIndexes();
  rewrite = true;
  dirtyList.clear();
  dirtyFlag.clear();
  ++rowsVersion;
  ++contentVersion;
  ++reshapeVersion;
}

Table::Table(std::unique_ptr<TableState> state) : s_(std::move(state)) {}
Table::~Table() = default;

const std::string& Table::path() const { return s_->path; }
const std::string& Table::name() const { return s_->name; }
const std::vector<FieldDesc>& Table::fields() const { return s_->layout.fields; }

int Table::fieldIndex(std::string_view name) const {
  const auto& fields = s_->layout.fields;
  // Matches the whole name without regard to case; the function returns -1 when no field has the
  // name.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.size() == name.size() && strncasecmp(fields[i].name.data(), name.data(), name.size()) == 0)
      return static_cast<int>(i);
  return -1;
}

std::uint32_t Table::recordCount() const { return s_->count; }

bool Table::isDeleted(std::uint32_t rec) const {
  checkRecord(*s_, rec);
  return s_->record(rec)[0] == '*';
}

// One byte of each record: the scan waits on memory, so the flags a few records
// ahead are asked for early.
std::vector<std::uint32_t> Table::liveRecords() const {
  // Prefetches eight records ahead; with no records the loop never reads through the flag pointer.
  constexpr std::uint32_t kAhead = 8;
  const TableState& s = *s_;
  std::vector<std::uint32_t> live;
  live.reserve(s.count);
  const std::size_t step = s.layout.recordLength;
  const char* flag = s.record(0);
  for (std::uint32_t rec = 0; rec < s.count; ++rec, flag += step) {
    if (rec + kAhead < s.count) __builtin_prefetch(flag + kAhead * step);
    if (*flag != '*') live.push_back(rec);
  }
  return live;
}

Value Table::get(std::uint32_t rec, int field) const {
  checkRecord(*s_, rec);
  checkField(*s_, field);
  return decodeField(*s_, rec, field);
}

void Table::set(std::uint32_t rec, int field, const Value& v) {
  TableState& s = *s_;
  checkRecord(s, rec);
  checkField(s, field);
  refuseDamaged(s);
  const auto f = static_cast<std::size_t>(field);
  const FieldDesc& desc = s.layout.fields[f];
  if (!dbf::understood(desc.type)) refuseForeignField(s, desc, "valorile lui rămân cum sunt");
  std::string bytes(static_cast<std::size_t>(desc.length), ' ');
  dbf::encode(s.name, desc, v, bytes.data());
  char* target = s.record(rec) + 1 + s.layout.offsets[f];
  // When the new bytes equal the stored ones, there is no observer call, dirty mark or version
  // change.
  if (std::equal(bytes.begin(), bytes.end(), target)) return;
  // The observer sees the record before any byte or index changes.
  if (s.observer) s.observer->beforeRecordChange(*this, rec);
  // Deleted records sit in no index, so only live ones are re-keyed. The old key is erased while
  // its bytes are still in place.
  const bool indexed = s.indexes.count(field) > 0 && s.record(rec)[0] != '*';
  if (indexed) {
    // Only this field's index changes.
    auto& index = s.indexes[field];
    std::string key;
    if (dbf::storedKey(desc, {target, bytes.size()}, key)) {
      const auto it = index.find(key);
      if (it != index.end()) eraseSorted(it->second, rec);
    }
    if (dbf::storedKey(desc, bytes, key)) insertSorted(index[key], rec);
  }
  const auto known = s.largest.find(field);
  const bool tracked = known != s.largest.end() && s.record(rec)[0] != '*';
  // Must be read before the copy overwrites the old value.
  const bool heldLargest = tracked && decodeField(s, rec, field) == known->second;
  std::copy(bytes.begin(), bytes.end(), target);
  if (tracked) {
    const Value now = decodeField(s, rec, field);
    // A new value above the cached one replaces it; a lower one matters only if this record held
    // the maximum.
    const int order = Value::compare(now, known->second);
    if (order > 0) known->second = now;
    else if (order < 0 && heldLargest) s.largest.erase(known);  // found again on demand
  }
  // Only records already on disk get marked; appended ones are written in full anyway.
  s.markDirty(rec);
  ++s.contentVersion;
  ++s.editVersion;
}

std::string_view Table::storedBytes(std::uint32_t rec, int field) const {
  checkRecord(*s_, rec);
  checkField(*s_, field);
  return fieldBytes(*s_, rec, field);
}

std::uint32_t Table::appendRecord(const std::vector<Value>& values) { return appendRecord(values, {}); }

std::uint32_t Table::appendRecord(const std::vector<Value>& values, const std::vector<std::string_view>& stored) {
  TableState& s = *s_;
  refuseDamaged(s);
  if (values.size() > s.layout.fields.size())
    throw Error("Prea multe valori (" + std::to_string(values.size()) + ") pentru tabela " + s.name + ", care are " +
                std::to_string(s.layout.fields.size()) + " câmpuri.");
  // A blank memo is no memo; a blank of an unknown type may mean anything.
  for (const FieldDesc& f : s.layout.fields)
    if (!dbf::understood(f.type) && f.type != 'M') refuseForeignField(s, f, "în tabelă nu se pot adăuga înregistrări");
  // The record starts as all spaces: a live flag byte and blank fields for any values not
  // supplied, so fewer values than fields is allowed.
  std::string rec(s.layout.recordLength, ' ');
  for (std::size_t i = 0; i < values.size(); ++i) {
    char* out = rec.data() + 1 + s.layout.offsets[i];
    // Stored bytes of exactly the field's length are copied verbatim, skipping encode; an empty or
    // wrong-length view falls back to encoding the value.
    if (i < stored.size() && !stored[i].empty() && stored[i].size() == static_cast<std::size_t>(s.layout.fields[i].length))
      std::copy(stored[i].begin(), stored[i].end(), out);
    else
      dbf::encode(s.name, s.layout.fields[i], values[i], out);
  }
  if (s.observer) s.observer->beforeAppend(*this);
  s.image.append(rec);
  // The new record's number is the old count. It is not marked dirty, since markDirty skips
  // records past the disk count.
  const std::uint32_t number = s.count++;
  // Adds the record to built indexes and raises cached largest values.
  s.indexRecord(number);
  ++s.rowsVersion;
  ++s.contentVersion;
  return number;
}

void Table::requireSound() const { refuseDamaged(*s_); }

void Table::reserveAppends(std::size_t count) {
  TableState& s = *s_;
  // Makes room for count more records, so appends up to that point never copy the image.
  s.image.reserve(s.image.size() + count * s.layout.recordLength);
}

void Table::markDeleted(std::uint32_t rec) {
  TableState& s = *s_;
  checkRecord(s, rec);
  refuseDamaged(s);
  // A record that is already deleted changes nothing, and no version moves.
  if (s.record(rec)[0] == '*') return;
  if (s.observer) s.observer->beforeRecordChange(*this, rec);
  // Unindexed while the record still reads as live and still holds its values.
  unindex(s, rec);
  s.record(rec)[0] = '*';
  s.markDirty(rec);
  ++s.rowsVersion;
  ++s.contentVersion;
  ++s.reshapeVersion;
}

const std::vector<std::uint32_t>& Table::lookup(int field, const Value& key) {
  static const std::vector<std::uint32_t> none;
  TableState& s = *s_;
  checkField(s, field);
  const FieldDesc& desc = s.layout.fields[static_cast<std::size_t>(field)];
  auto built = s.indexes.find(field);
  // The first lookup on a field scans every live record. Records are pushed in ascending order, so
  // each vector starts sorted.
  if (built == s.indexes.end()) {
    auto& index = s.indexes[field];
    std::string k;
    for (std::uint32_t rec = 0; rec < s.count; ++rec)
      if (s.record(rec)[0] != '*' && dbf::storedKey(desc, fieldBytes(s, rec, field), k)) index[k].push_back(rec);
    built = s.indexes.find(field);
  }
  std::string k;
  // A value with no key form for this field matches nothing; the static empty vector serves every
  // miss.
  if (!dbf::valueKey(desc, key, k)) return none;
  const auto it = built->second.find(k);
  // The returned vector belongs to the index, so a later set, append or delete on this table can
  // change it.
  return it == built->second.end() ? none : it->second;
}

Value Table::largest(int field) {
  TableState& s = *s_;
  checkField(s, field);
  const auto known = s.largest.find(field);
  // The cached value is kept current by set and appends, and dropped when its holder is deleted or
  // lowered.
  if (known != s.largest.end()) return known->second;
  Value max;
  for (std::uint32_t rec = 0; rec < s.count; ++rec)
    if (s.record(rec)[0] != '*') raiseLargest(max, decodeField(s, rec, field));
  // The result is cached even when no live record exists.
  s.largest.emplace(field, max);
  return max;
}

const std::vector<std::string>& Table::declaredIndexes() const { return s_->declared; }
std::uint64_t Table::rowsVersion() const { return s_->rowsVersion; }
std::uint64_t Table::contentVersion() const { return s_->contentVersion; }

}  // namespace engine
