// The Database facade: statements run as units of the catalog (journaled, under
// the directory lock), cursors and maintenance go straight to it.
#include "store/engine/database.h"

#include "store/engine/catalog/structure.h"
#include "store/engine/catalog/paths.h"
#include "store/engine/cursor.h"
#include "store/engine/storage/table.h"

#include "store/engine/sql/executor.h"

namespace engine {

// directory is declared before catalog, so it is initialised first and catalog is built from the
// moved-in string.
struct Database::Impl {
  Impl(std::string dir, bool scratch) : directory(std::move(dir)), catalog(directory, scratch) {}
  std::string directory;
  Catalog catalog;
};

namespace {

// endStatement sits inside the try, so a failure while ending also aborts the statement before the
// exception is rethrown.
template <class Work>
auto asStatement(Catalog& catalog, bool writes, Work&& work) {
  catalog.beginStatement(writes);
  try {
    auto result = work();
    catalog.endStatement();
    return result;
  } catch (...) {
    catalog.abortStatement();
    throw;
  }
}

}  // namespace

// Only Mode::Scratch passes true to the catalog; Durable passes false.
Database::Database(std::string directory, Mode mode)
    : impl_(std::make_unique<Impl>(std::move(directory), mode == Mode::Scratch)) {}
Database::~Database() = default;

const std::string& Database::directory() const { return impl_->directory; }

std::int64_t Database::execute(std::string_view sql) {
  // Statements other than SELECT run as writing units.
  return asStatement(impl_->catalog, true, [&] { return executeStatement(impl_->catalog, sql); });
}

std::unique_ptr<ResultSet> Database::query(std::string_view sql) {
  // SELECT runs as a non-writing unit, and the materialised rows outlive the statement.
  return asStatement(impl_->catalog, false, [&] { return executeQuery(impl_->catalog, sql); });
}

bool Database::isQuery(std::string_view sql) { return isQueryText(sql); }

std::unique_ptr<Cursor> Database::openTable(std::string_view path, bool exclusive) {
  // Opening a cursor starts no statement; the cursor wraps its own writes.
  return std::make_unique<TableCursor>(impl_->catalog, std::string(path), exclusive);
}

Value Database::largest(std::string_view path, std::string_view field) {
  return asStatement(impl_->catalog, false, [&] {
    const auto table = impl_->catalog.open(path);
    const int index = table->fieldIndex(field);
    // Inside the statement, so the abort path runs before the caller sees the error.
    if (index < 0) throw Error("Câmpul " + std::string(field) + " nu există în tabela " + table->name() + ".");
    return table->largest(index);
  });
}

bool Database::tableExists(std::string_view path) const { return impl_->catalog.exists(path); }
std::string Database::resolvePath(std::string_view path) const { return impl_->catalog.resolve(path); }

// Field queries and maintenance calls below reach the catalog directly, without a statement around
// them.
std::vector<FieldDesc> Database::fields(std::string_view path) { return impl_->catalog.open(path)->fields(); }

std::optional<FieldDesc> Database::fieldDesc(std::string_view path, std::string_view field) {
  const auto table = impl_->catalog.open(path);
  const int index = table->fieldIndex(field);
  // Unlike largest, an unknown field gives nullopt instead of throwing.
  if (index < 0) return std::nullopt;
  return table->fields()[static_cast<std::size_t>(index)];
}

void Database::changeField(std::string_view path, std::string_view field, const FieldDesc& desc) {
  impl_->catalog.changeField(path, field, desc);
}
void Database::pack(std::string_view path) { impl_->catalog.pack(path); }
void Database::addIndex(std::string_view path, std::string_view field) { impl_->catalog.addIndex(path, field); }

// Static, so the file name is resolved against "." and not against any database's directory.
void Database::dropProductionIndex(const std::string& file) { dropProductionIndexOf(paths::resolve(".", file)); }

void Database::begin() { impl_->catalog.begin(); }
void Database::commit() { impl_->catalog.commit(); }
void Database::rollback() { impl_->catalog.rollback(); }
bool Database::inTransaction() const { return impl_->catalog.inTransaction(); }

}  // namespace engine
