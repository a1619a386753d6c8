/*
 * Keeps an in-memory copy of the Gospodar identification columns for the taxpayer search and
 * filters it by the typed criteria. The constructor reads all rows once, then writes the same rows
 * into a work table in the program folder under one transaction. The destructor drops that table
 * and removes its file. villages and filter use only the in-memory rows; filter returns indices
 * into them, ordered by name.
 */
#include "collect/taxpayer_search.h"

#include "store/cp1250.h"
#include "store/files.h"
#include "store/schema.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"
#include "store/table_names.h"

#include <QFile>

#include <algorithm>

namespace dajdor::collect {
namespace {

const schema::Table& snapshotLayout() {
  using schema::FieldType;
  static const schema::Table layout{"Gospo.dbf",
                                    {{"IDGOS", FieldType::Decimal, 10, 0},
                                     {"SATUL", FieldType::Char, 32, 0},
                                     {"ROL", FieldType::Char, 9, 0},
                                     {"NUMEP", FieldType::Char, 40, 0},
                                     {"CNP", FieldType::Char, 13, 0},
                                     {"ADRESA", FieldType::Char, 80, 0},
                                     {"TIP", FieldType::Char, 8, 0}},
                                    false};
  return layout;
}

// A village or type acts as a filter only when it is neither blank nor the any-village or any-type
// marker. Both markers are checked for either field.
bool chosen(const QString& value) {
  const QString v = value.trimmed();
  return !v.isEmpty() && v != kAnyVillage.trimmed() && v != kAnyType.trimmed();
}

}  // namespace

TaxpayerSnapshot::TaxpayerSnapshot(engine::Database& data, const QString& dataDir, const QString& programFolder) {
  const auto found = sql::query(data, "SELECT IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP FROM " +
                                          sql::table(dataDir, tables::Gospodar));
  // Columns are read by position, so they must follow the SELECT order: IDGOS, SATUL, ROL, NUMEP,
  // CNP, ADRESA, TIP.
  rows_.reserve(int(found->rowCount()));
  for (std::size_t r = 0; r < found->rowCount(); ++r) {
    const auto text = [&](std::size_t c) { return QString::fromStdString(found->value(r, c).toString()); };
    rows_.append({found->value(r, 0).toInt(), text(1), text(2), text(3), text(4), text(5), text(6)});
  }
  // The rows are read before the work file is named, so a failing read creates no file.
  path_ = TempFileName(programFolder, "Gospo", ".dbf");
  if (path_.isEmpty()) throw StoreError("Nu se poate crea tabela de lucru Gospo in " + programFolder + ".");
  scratch_ = std::make_unique<engine::Database>(programFolder.toStdString(), engine::Database::Mode::Scratch);
  sql::execute(*scratch_, "CREATE TABLE " + sql::table(path_) + " " + snapshotLayout().createList());
  // All rows are posted under one transaction, which is committed only after the last row.
  engine::Transaction fill(*scratch_);
  const auto cursor = scratch_->openTable(path_.toStdString());
  for (const SearchRow& row : rows_) {
    cursor->append();
    cursor->setField("IDGOS", engine::Value::integer(row.IDGOS));
    cursor->setField("SATUL", engine::Value::text(row.SATUL.toStdString()));
    cursor->setField("ROL", engine::Value::text(row.ROL.toStdString()));
    cursor->setField("NUMEP", engine::Value::text(row.NUMEP.toStdString()));
    cursor->setField("CNP", engine::Value::text(row.CNP.toStdString()));
    cursor->setField("ADRESA", engine::Value::text(row.ADRESA.toStdString()));
    cursor->setField("TIP", engine::Value::text(row.TIP.toStdString()));
    cursor->post();
  }
  fill.commit();
}

TaxpayerSnapshot::~TaxpayerSnapshot() {
  // Errors while dropping the table are swallowed so the destructor never throws, and the file is
  // removed afterwards in any case.
  try {
    if (scratch_ && scratch_->tableExists(path_.toStdString()))
      sql::execute(*scratch_, "DROP TABLE " + sql::table(path_));
  } catch (...) {
  }
  QFile::remove(path_);
}

// Blank villages are skipped. The list is sorted by QString ordering, and duplicates are removed.
QStringList TaxpayerSnapshot::villages() const {
  QStringList villages;
  for (const SearchRow& row : rows_)
    if (!row.SATUL.isEmpty()) villages.append(row.SATUL);
  villages.sort();
  villages.removeDuplicates();
  return villages;
}

QList<int> TaxpayerSnapshot::filter(const SearchCriteria& c) const {
  const bool byVillage = chosen(c.village), byType = chosen(c.personType);
  // Texts are compared in their cedilla forms, whichever a keyboard typed.
  const QString village = cp1250::searchKey(c.village.trimmed());
  const QString name = cp1250::searchKey(c.name.trimmed());
  const QString cnp = c.cnp.trimmed(), rol = c.rol.trimmed();
  const QString address = cp1250::cedillaLetters(c.address.trimmed());
  const QString type = c.personType.trimmed();
  QList<int> found;
  for (int i = 0; i < rows_.size(); ++i) {
    const SearchRow& r = rows_[i];
    // The village must match whole, and the name may occur anywhere. CNP and address must be
    // prefixes, and ROL must match after trimming. The type must equal the row's TIP, which is
    // compared untrimmed.
    if (byVillage && cp1250::searchKey(r.SATUL) != village) continue;
    if (!name.isEmpty() && !cp1250::searchKey(r.NUMEP).contains(name)) continue;
    if (!cnp.isEmpty() && !r.CNP.startsWith(cnp)) continue;
    if (!rol.isEmpty() && r.ROL.trimmed() != rol) continue;
    if (!address.isEmpty() && !cp1250::cedillaLetters(r.ADRESA).startsWith(address)) continue;
    if (byType && r.TIP != type) continue;
    found.append(i);
  }
  // stable_sort keeps rows with the same name in table order.
  std::stable_sort(found.begin(), found.end(), [&](int a, int b) { return rows_[a].NUMEP < rows_[b].NUMEP; });
  return found;
}

}  // namespace dajdor::collect
