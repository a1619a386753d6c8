/*
 * Builds a byte-string key for one grouped row from the stored bytes of each GROUP BY field. of()
 * accepts a plan only if every group key is a plain column of the current query level, and it
 * records that column's table, source and field. build() then walks these parts in order, writing
 * a one-letter tag and a payload for each part: 'Z' for a missing record or NULL, 'C' for text,
 * 'D' for a day, 'E' for an exact number.
 */
#include "store/engine/sql/group_key.h"

#include "store/engine/storage/dbf_format.h"
#include "store/engine/storage/dbf_number.h"

namespace engine::sqlexec {
namespace {

template <class T>
void appendBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void appendText(std::string& key, std::string_view text) {
  key += 'C';
  // The length prefix keeps the parts apart: "AB" followed by "C" gives a different key from "A"
  // followed by "BC".
  appendBytes(key, static_cast<std::uint32_t>(text.size()));
  key.append(text);
}

}  // namespace

std::optional<StoredGroupKey> StoredGroupKey::of(const SelectPlan& plan) {
  StoredGroupKey k;
  for (const auto& g : plan.groupKeys) {
    if (g->kind != BoundKind::Column || g->depth != 0) return std::nullopt;
    k.parts_.push_back({plan.tables[static_cast<std::size_t>(g->source)].get(), g->source, g->field});
  }
  return k;
}

bool StoredGroupKey::build(const std::uint32_t* records, std::string& key) const {
  key.clear();
  for (const Part& p : parts_) {
    const std::uint32_t rec = records[p.source];
    if (rec == kNoRecord) {
      key += 'Z';
      continue;
    }
    const std::string_view bytes = p.table->storedBytes(rec, p.field);
    const FieldDesc& field = p.table->fields()[static_cast<std::size_t>(p.field)];
    DayNumber day = 0;
    if (field.type == 'C') {
      appendText(key, dbf::storedText(bytes));
    } else if (field.type == 'D') {
      if (!dbf::storedDay(bytes, day)) {
        key += 'Z';
        continue;
      }
      key += 'D';
      appendBytes(key, day);
    } else {
      const Value v = field.type == 'N' || field.type == 'F' ? dbf::parseStoredNumber(bytes) : dbf::decode(field, bytes);
      if (v.isNull()) {
        key += 'Z';
      } else if (v.isText()) {
        appendText(key, v.textRef());
      } else {
        // Returns in the middle of the loop, so `key` holds only the parts built so far and must
        // not be used.
        if (!v.isExact()) return false;
        key += 'E';
        appendBytes(key, v.mantissa());
        appendBytes(key, static_cast<std::int8_t>(v.scale()));
      }
    }
  }
  return true;
}

}  // namespace engine::sqlexec
