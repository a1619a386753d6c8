// Whether a number fits a numeric field: the one rule the engine applies when it
// writes, for callers that check an input before they write it.
#pragma once

#include "store/engine/value.h"

#include <string>

namespace engine {

// The field's text of `number` (sign, digits, point, exactly `decimals`
// decimals, rounded half away from zero); false when the number is not finite
// or its text is longer than `width`.
bool numericFieldText(const Value& number, int width, int decimals, std::string& out);
inline bool fitsNumericField(const Value& number, int width, int decimals) {
  std::string text;
  return numericFieldText(number, width, decimals, text);
}

}  // namespace engine
