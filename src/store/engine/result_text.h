// A result set as the command-line tools print it: a line of column names,
// then one line per row, fields separated by tabs, values as Value::toString
// gives them. Scripts compare the output of dajdor-sql and dajdor-cli, so both
// print through this one function.
#pragma once

#include "store/engine/database.h"

#include <iosfwd>

namespace engine {

void writeTabSeparated(ResultSet& rows, std::ostream& out);

}  // namespace engine
