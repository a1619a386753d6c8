/*
 * Creates each startup table that is missing. Ini is filled with the given rows, and CODCL with
 * the default budget groups, whose identifiers are reserved through IdentifierCounters. The model
 * files are written right after CODCL. Each table is tried on its own: failures are collected into
 * one error message, and the names of the created tables and model files are returned.
 */
#include "store/create_tables.h"

#include "store/identifier_counters.h"
#include "store/schema.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "store/table_names.h"

#include <QFileInfo>

#include <functional>

namespace dajdor {
namespace {

using RowWriter = std::function<void(engine::Database&, const QString& tableSql)>;

void createTable(engine::Database& db, const QString& dataDir, const schema::Table& table) {
  // The table path comes from sql::table, and the column list from the schema entry.
  sql::execute(db, QStringLiteral("CREATE TABLE %1 %2").arg(sql::table(dataDir, table.file), table.createList()));
}

// Creates the table and writes its first rows as one unit: when the rows fail,
// the table goes again, so it is not left existing but incomplete.
void createFilledTable(engine::Database& db, const QString& dataDir, const schema::Table& table,
                       const RowWriter& writeRows) {
  // CREATE TABLE runs before the transaction opens, because the catalog refuses structure changes
  // inside a transaction. The drop below undoes it when the rows fail.
  createTable(db, dataDir, table);
  try {
    engine::Transaction transaction(db);
    writeRows(db, sql::table(dataDir, table.file));
    transaction.commit();
  } catch (...) {
    // The drop is only attempted. Its own failure is swallowed so that the original exception is
    // the one rethrown.
    try {
      sql::execute(db, QStringLiteral("DROP TABLE %1").arg(sql::table(dataDir, table.file)));
    } catch (...) {
    }
    throw;
  }
}

RowWriter iniRowsWriter(const QList<IniRow>& rows) {
  // The rows are captured by value, so the writer does not depend on the caller's list still
  // existing.
  return [rows](engine::Database& db, const QString& tableSql) {
    for (const IniRow& row : rows) {
      sql::execute(db, QStringLiteral("INSERT INTO %1 (FORMA, NUME, VALOARE) VALUES (%2, %3, %4)")
                           .arg(tableSql, sql::quote(row.owner), sql::quote(row.name), sql::quote(row.value)));
    }
  };
}

RowWriter budgetGroupsWriter(SettingsFile& settings, const QString& dataDir) {
  return [&settings, dataDir](engine::Database& db, const QString& tableSql) {
    // One reservation covers all 12 default groups, and the identifiers are then used one after
    // another. If reserve returns 100, the groups get 100 to 111.
    qint64 id = IdentifierCounters(db, dataDir, settings).reserve(QStringLiteral("IDCOD"), defaultBudgetGroups().size());
    for (const DefaultGroup& g : defaultBudgetGroups()) {
      // The values are positional: identifier, group, two empty columns, then kind.
      sql::execute(db, QStringLiteral("INSERT INTO %1 VALUES(%2,%3,\"\",\"\",%4 )")
                           .arg(tableSql, sql::number(id++), sql::quote(g.group), sql::quote(g.kind)));
    }
  };
}

}  // namespace

const QList<DefaultGroup>& defaultBudgetGroups() {
  // Built once. The first four groups are of kind "I", the other eight of kind "T".
  static const QList<DefaultGroup> groups = {
      {kGroupBuildings, "I"}, {kGroupLandInside, "I"}, {kGroupVehicles, "I"}, {kGroupLandOutside, "I"}, {"Salubritate", "T"}, {"Concesionari", "T"}, {"Iluminat", "T"},
      {"PSI", "T"}, {"Paza", "T"}, {"Taxa pe pasune", "T"}, {"Vehicule lente", "T"}, {"Auto neinmatriculate", "T"},
  };
  return groups;
}

QStringList CreateTables(engine::Database& db, const QString& dataDir, const QList<IniRow>& iniRows,
                         SettingsFile& settings, Interaction& ui, const QString& modelRoot) {
  QStringList created;
  QStringList failures;
  // A failure in one table is recorded, and the loop goes on to the next.
  const auto attempt = [&](const QString& file, const std::function<void()>& make) {
    try {
      make();
      created.append(file);
    } catch (const std::exception& e) {
      failures.append(QStringLiteral("%1: %2").arg(file, sql::message(e)));
    }
  };

  for (const schema::Table& table : schema::tables()) {
    if (!table.createdAtStartup) continue;
    // An existing table is left as it is and is never refilled.
    if (!db.tableExists(sql::tablePath(dataDir, table.file).toStdString())) {
      RowWriter firstRows;
      if (table.file == tables::Ini) firstRows = iniRowsWriter(iniRows);
      // Only Ini and CODCL get first rows. Every other table is created empty.
      if (table.file == tables::CODCL) firstRows = budgetGroupsWriter(settings, dataDir);
      attempt(table.file, [&] {
        if (firstRows) {
          createFilledTable(db, dataDir, table, firstRows);
        } else {
          createTable(db, dataDir, table);
        }
      });
    }
    // The model files come right after the budget codes.
    if (table.file == tables::CODCL) {
      // Runs whenever CODCL is reached, even when CODCL already existed or failed to be created.
      // Written model files are listed by file name among the created ones.
      const ModelUpkeepResult models = UpkeepModels(dataDir, modelRoot);
      for (const QString& file : models.written) created.append(QFileInfo(file).fileName());
      for (const QString& file : models.failed) failures.append(QStringLiteral("%1: nu poate fi scris").arg(file));
    }
  }
  // One message lists every failure, and the program goes on with the tables it has.
  if (!failures.isEmpty()) {
    ui.error(QStringLiteral("Creare tabele"),
             QStringLiteral("Nu am putut crea:\r%1\rProgramul continua cu tabelele existente.")
                 .arg(failures.join(QLatin1Char('\r'))));
  }
  return created;
}

}  // namespace dajdor
