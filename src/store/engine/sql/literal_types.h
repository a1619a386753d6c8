// Text literals compared with a numeric or date field are read as that field's
// type once, when the statement is planned, instead of at every row: a field of
// type N, F or D only ever holds numbers, dates or NULL, and a comparison reads a
// text beside them that way anyway (a text that reads as neither never compares,
// like NULL).
#pragma once

#include "store/engine/sql/eval.h"

namespace engine::sqlexec {

// `comparison`: a bound comparison, IN list or BETWEEN; `fieldType` the dBase type
// of the column it tests (its first argument, or either side of a comparison).
void readLiteralsAs(BoundExpr& comparison, char fieldType);

}  // namespace engine::sqlexec
