// Execution: each statement to its runner (SELECT in select.cpp, the row writes in
// insert.cpp, update.cpp, delete.cpp); the table-structure statements go to the catalog.
#include "store/engine/sql/executor.h"

#include "store/engine/result_set.h"
#include "store/engine/sql/lexer.h"
#include "store/engine/sql/parser.h"
#include "store/engine/sql/planner.h"
#include "store/engine/sql/select.h"
#include "store/engine/sql/writes.h"

namespace engine {
namespace {

using sqlexec::Result;

// Visits the parsed statement variant and sends each kind to its runner; the structure statements
// call the catalog and report 0 rows.
struct Runner {
  Catalog& catalog;
  sqlexec::Planner& planner;

  std::int64_t operator()(const sqlparse::SelectStmt& s) const {
    const Result r = sqlexec::runSelect(*planner.select(s), nullptr);
    // Cells are stored flat, row after row. With 3 columns and 12 cells this reports 4 rows, and a
    // result with no columns reports 0.
    return r.names.empty() ? 0 : static_cast<std::int64_t>(r.cells.size() / r.names.size());
  }
  std::int64_t operator()(const sqlparse::InsertStmt& s) const { return sqlexec::runInsert(planner, s); }
  std::int64_t operator()(const sqlparse::UpdateStmt& s) const { return sqlexec::runUpdate(planner, s); }
  std::int64_t operator()(const sqlparse::DeleteStmt& s) const { return sqlexec::runDelete(planner, s); }
  std::int64_t operator()(const sqlparse::CreateStmt& s) const {
    catalog.create(sqlexec::tablePath(s.table.path), s.fields);
    return 0;
  }
  std::int64_t operator()(const sqlparse::AlterStmt& s) const {
    const std::string path = sqlexec::tablePath(s.table.path);
    // Actions are applied one by one in the order written.
    for (const auto& a : s.actions) {
      if (a.add) catalog.addField(path, a.field);
      else catalog.dropField(path, a.field.name);
    }
    return 0;
  }
  std::int64_t operator()(const sqlparse::DropStmt& s) const {
    catalog.drop(sqlexec::tablePath(s.table.path));
    return 0;
  }
};

}  // namespace

bool isQueryText(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n' || sql[i] == '(')) ++i;
  return sql.size() - i >= 6 && sqlparse::equalsNoCase(sql.substr(i, 6), "SELECT");
}

std::int64_t executeStatement(Catalog& catalog, std::string_view sql) {
  // The statement is parsed fully before a planner is built, so syntax errors leave the catalog
  // untouched.
  const sqlparse::Statement statement = sqlparse::parseStatement(sql);
  sqlexec::Planner planner(catalog, sql);
  return std::visit(Runner{catalog, planner}, statement);
}

std::unique_ptr<ResultSet> executeQuery(Catalog& catalog, std::string_view sql) {
  const sqlparse::Statement statement = sqlparse::parseStatement(sql);
  const auto* select = std::get_if<sqlparse::SelectStmt>(&statement);
  // Any other statement kind is rejected as a syntax error at position 0.
  if (!select) throw sqlparse::syntaxError(sql, 0, "se astepta o interogare SELECT");
  sqlexec::Planner planner(catalog, sql);
  Result r = sqlexec::runSelect(*planner.select(*select), nullptr);
  // The column names and cells are moved into the result set that the caller owns.
  return std::make_unique<MaterializedResult>(std::move(r.names), std::move(r.cells));
}

}  // namespace engine
