// The texts of a sheet's cells, each held once and numbered: a column of a listing
// repeats the same few texts over thousands of rows.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sheet {

class CellTexts {
 public:
  CellTexts() = default;
  CellTexts(const CellTexts&) = delete;
  CellTexts& operator=(const CellTexts&) = delete;

  // The number of this text, added when new.
  int add(std::string_view text);
  // The text numbered `index`; empty for -1.
  const std::string& text(int index) const;

 private:
  std::deque<std::string> texts_;  // a deque: the keys below view into it
  std::unordered_map<std::string_view, int> numbers_;
};

}  // namespace sheet
