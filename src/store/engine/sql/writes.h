// The statements that change rows: INSERT, UPDATE, DELETE. Each returns the rows
// it inserted, updated or deleted; the caller (Database) makes it one unit of work.
#pragma once

#include "store/engine/sql/ast.h"
#include "store/engine/sql/planner.h"

#include <cstdint>

namespace engine::sqlexec {

std::int64_t runInsert(Planner& planner, const sqlparse::InsertStmt& s);
std::int64_t runUpdate(Planner& planner, const sqlparse::UpdateStmt& s);
std::int64_t runDelete(Planner& planner, const sqlparse::DeleteStmt& s);

}  // namespace engine::sqlexec
