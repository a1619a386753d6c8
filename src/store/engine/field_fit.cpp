/*
 * Builds a number's field text with exactly the given decimals and accepts it only when its length
 * fits the field width.
 */
#include "store/engine/field_fit.h"

#include "store/engine/storage/dbf_number.h"

namespace engine {

bool numericFieldText(const Value& number, int width, int decimals, std::string& out) {
  // Example: 123.456 with width 6 and 2 decimals gives "123.46", 6 characters, which fits; with
  // width 5 it does not.
  return dbf::fixedText(number, decimals, out) && out.size() <= static_cast<std::size_t>(width);
}

}  // namespace engine
