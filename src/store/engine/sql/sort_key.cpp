/*
 * Turns one strided column of Values into a form that is cheaper to sort. When every non-null
 * value has one type (text, exact numbers or dates), the constructor stores blank-trimmed texts
 * with 8-byte prefixes, or integers brought to one scale. Otherwise the key stays in the Values
 * form and defers to Value::compare. compare orders rows by these stored forms, with nulls first.
 * ranks gives each row a dense rank, with nulls at 0 and values at 1..count-1, so that callers can
 * pack leading keys into one number.
 */
#include "store/engine/sql/sort_key.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace engine::sqlexec {
namespace {

// Trailing blanks are dropped, so "ab " and "ab" compare equal and share one rank.
std::string_view withoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The first eight bytes of a text as a number that orders like the bytes
// (a shorter text is padded with zeros, and its full compare decides ties).
std::uint64_t prefixOf(std::string_view s) {
  std::uint64_t p = 0;
  // Bytes are read unsigned so that bytes above 0x7F order after ASCII; "ab" becomes
  // 0x6162000000000000.
  for (std::size_t i = 0; i < 8; ++i) p = p << 8 | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
  return p;
}

template <class T>
int order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

struct Int128Hash {
  // Folds both 64-bit halves of the value into one hashed word.
  std::size_t operator()(Int128 v) const {
    const auto u = static_cast<UInt128>(v);
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(u) ^ static_cast<std::uint64_t>(u >> 64) * 0x9E3779B97F4A7C15ULL);
  }
};

// Dense ranks of the rows' values: the distinct values are found by hashing (one
// lookup per row) and only they are sorted.
template <class T, class Hash>
std::uint32_t denseRanks(const std::vector<T>& values, const std::vector<unsigned char>& null, std::vector<std::uint32_t>& rank) {
  // Nulls are marked here and set to rank 0 at the end; the distinct values get ranks 1..n in
  // ascending order, and n+1 is returned as the count. For {5,3,5,null}, distinct is [5,3] and the
  // ranks come out {2,1,2,0} with a count of 3.
  constexpr std::uint32_t kNull = UINT32_MAX;
  std::unordered_map<T, std::uint32_t, Hash> index;
  index.reserve(values.size());
  std::vector<T> distinct;
  rank.resize(values.size());
  for (std::size_t r = 0; r < values.size(); ++r) {
    if (null[r]) {
      rank[r] = kNull;
      continue;
    }
    const auto [it, added] = index.emplace(values[r], static_cast<std::uint32_t>(distinct.size()));
    if (added) distinct.push_back(values[r]);
    rank[r] = it->second;
  }
  std::vector<std::uint32_t> byValue(distinct.size());
  for (std::size_t i = 0; i < byValue.size(); ++i) byValue[i] = static_cast<std::uint32_t>(i);
  std::sort(byValue.begin(), byValue.end(), [&](std::uint32_t a, std::uint32_t b) { return distinct[a] < distinct[b]; });
  std::vector<std::uint32_t> rankOf(distinct.size());
  for (std::size_t i = 0; i < byValue.size(); ++i) rankOf[byValue[i]] = static_cast<std::uint32_t>(i + 1);
  for (auto& r : rank) r = r == kNull ? 0 : rankOf[r];
  return static_cast<std::uint32_t>(distinct.size() + 1);
}

// The same for integers spread over a range not much wider than the rows (record
// ids, days): counted in an array over the range, without hashing or sorting.
bool rangeRanks(const std::vector<Int128>& values, const std::vector<unsigned char>& null, std::vector<std::uint32_t>& rank,
                std::uint32_t& count) {
  // high < low means no non-null value has been seen yet.
  Int128 low = 0, high = -1;
  for (std::size_t r = 0; r < values.size(); ++r) {
    if (null[r]) continue;
    if (high < low) low = high = values[r];
    low = std::min(low, values[r]);
    high = std::max(high, values[r]);
  }
  // The range may be at most 4·rows+1024 wide, so 100 rows allow a span of 1424. With all rows
  // null, high-low is -1, rankAt is empty and count stays 1.
  if (high - low > static_cast<Int128>(4 * values.size() + 1024)) return false;
  std::vector<std::uint32_t> rankAt(high < low ? 0 : static_cast<std::size_t>(high - low + 1), 0);
  for (std::size_t r = 0; r < values.size(); ++r)
    if (!null[r]) rankAt[static_cast<std::size_t>(values[r] - low)] = 1;
  count = 1;
  for (auto& at : rankAt)
    if (at) at = count++;
  rank.resize(values.size());
  for (std::size_t r = 0; r < values.size(); ++r) rank[r] = null[r] ? 0 : rankAt[static_cast<std::size_t>(values[r] - low)];
  return true;
}

}  // namespace

// values_ is kept for the Values form, so the column must outlive this key.
SortKey::SortKey(const Value* values, std::size_t stride, std::size_t rows) : values_(values), stride_(stride) {
  bool texts = false, numbers = false, dates = false, inexact = false;
  int scale = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    const Value& v = values[r * stride];
    texts = texts || v.isText();
    numbers = numbers || v.isNumber();
    dates = dates || v.isDate();
    if (v.isNumber()) {
      inexact = inexact || !v.isExact();
      scale = std::max(scale, v.scale());
    }
  }
  // Mixed types or an inexact number leave form_ as Values.
  if (texts + numbers + dates != 1 || inexact) return;  // nothing to gain, or Value::compare's rules for mixed types
  form_ = texts ? Form::Text : Form::Integer;
  null_.resize(rows);
  if (texts) {
    texts_.resize(rows);
    prefixes_.resize(rows);
  } else {
    integers_.resize(rows);
  }
  for (std::size_t r = 0; r < rows; ++r) {
    const Value& v = values[r * stride];
    null_[r] = v.isNull();
    if (v.isNull()) continue;
    if (texts) {
      texts_[r] = withoutTrailingBlanks(v.textRef());
      prefixes_[r] = prefixOf(texts_[r]);
    } else if (dates) {
      integers_[r] = v.toDay();
    } else {
      Int128 m = v.mantissa();
      // Every number is scaled up to the largest scale seen: mantissa 2 at scale 0 becomes 20 next
      // to 15 at scale 1.
      for (int s = v.scale(); s < scale; ++s) m *= 10;
      integers_[r] = m;
    }
  }
}

int SortKey::compare(std::size_t a, std::size_t b) const {
  if (form_ == Form::Values) return Value::compare(values_[a * stride_], values_[b * stride_]);
  // A null sorts before any value, and two nulls are equal.
  if (null_[a] || null_[b]) return order<int>(!null_[a], !null_[b]);
  if (form_ == Form::Text) {
    // The prefix settles a comparison unless the first eight bytes agree; then the full texts
    // decide.
    if (prefixes_[a] != prefixes_[b]) return prefixes_[a] < prefixes_[b] ? -1 : 1;
    const int c = texts_[a].compare(texts_[b]);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return order(integers_[a], integers_[b]);
}

bool SortKey::ranks(std::vector<std::uint32_t>& rank, std::uint32_t& count) const {
  // false tells the caller to compare this key row by row instead.
  if (form_ == Form::Values) return false;
  if (form_ == Form::Text) count = denseRanks<std::string_view, std::hash<std::string_view>>(texts_, null_, rank);
  else if (!rangeRanks(integers_, null_, rank, count)) count = denseRanks<Int128, Int128Hash>(integers_, null_, rank);
  return true;
}

}  // namespace engine::sqlexec
