/*
 * Prints a result set as tab-separated lines: column names first, then each row's values as text.
 */
#include "store/engine/result_text.h"

#include <ostream>

namespace engine {

void writeTabSeparated(ResultSet& rows, std::ostream& out) {
  // A tab precedes every column but the first, so no line ends with a tab.
  for (std::size_t c = 0; c < rows.columnCount(); ++c) out << (c ? "\t" : "") << rows.columnName(c);
  out << '\n';
  for (std::size_t r = 0; r < rows.rowCount(); ++r) {
    for (std::size_t c = 0; c < rows.columnCount(); ++c) out << (c ? "\t" : "") << rows.value(r, c).toString();
    out << '\n';
  }
}

}  // namespace engine
