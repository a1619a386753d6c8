#include "store/engine/sql/sort_key.h"

#include <algorithm>

namespace engine::sqlexec {
namespace {

std::string_view withoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The first eight bytes of a text as a number that orders like the bytes
// (a shorter text is padded with zeros, and its full compare decides ties).
std::uint64_t prefixOf(std::string_view s) {
  std::uint64_t p = 0;
  for (std::size_t i = 0; i < 8; ++i) p = p << 8 | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
  return p;
}

template <class T>
int order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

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
      for (int s = v.scale(); s < scale; ++s) m *= 10;
      integers_[r] = m;
    }
  }
}

int SortKey::compare(std::size_t a, std::size_t b) const {
  if (form_ == Form::Values) return Value::compare(values_[a * stride_], values_[b * stride_]);
  if (null_[a] || null_[b]) return order<int>(!null_[a], !null_[b]);
  if (form_ == Form::Text) {
    if (prefixes_[a] != prefixes_[b]) return prefixes_[a] < prefixes_[b] ? -1 : 1;
    const int c = texts_[a].compare(texts_[b]);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return order(integers_[a], integers_[b]);
}

}  // namespace engine::sqlexec
