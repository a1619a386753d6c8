/*
 * Interns cell texts. add returns the number of an equal text already held, or appends the text
 * and numbers it in order of arrival (0, 1, 2, …), and text maps a number back.
 */
#include "sheet/cell_texts.h"

namespace sheet {

int CellTexts::add(std::string_view text) {
  if (const auto found = numbers_.find(text); found != numbers_.end()) return found->second;
  const int number = static_cast<int>(texts_.size());
  texts_.emplace_back(text);
  numbers_.emplace(texts_.back(), number);
  return number;
}

const std::string& CellTexts::text(int index) const {
  static const std::string kNone;
  return index < 0 || index >= static_cast<int>(texts_.size()) ? kNone : texts_[static_cast<std::size_t>(index)];
}

}  // namespace sheet
