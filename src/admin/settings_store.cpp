/*
 * Loads and saves the administration window's values across three stores: rows of Ini.dbf in the
 * data directory, options in the settings file (section "Server" or the user's own section), and
 * the machine registry, which is only read for the server and backup paths. storedInputs fixes
 * which catalogue inputs live in the table and in which order, and keptInSettingsFile picks those
 * kept in the settings file. On load, table values come first, then settings-file options
 * overwrite them. On save, every value is validated first. Options are then written while their
 * old texts are recorded, and changed table rows are updated in one transaction. If a step fails,
 * the recorded options are written back in reverse order.
 */
#include "admin/settings_store.h"

#include "admin/path_settings.h"
#include "admin/settings_catalogue.h"
#include "admin/storable_text.h"
#include "store/engine/database.h"
#include "store/interaction.h"
#include "store/machine_settings.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"
#include "store/table_names.h"

#include <QHash>

namespace dajdor::admin {
namespace {

// Ini.dbf inside the database's directory; iniTable turns this path into the name SQL statements
// use.
QString iniPath(const engine::Database& database) {
  return QString::fromStdString(database.directory()) + "/" + tables::Ini;
}

QString iniTable(const engine::Database& database) { return sql::table(iniPath(database)); }

// "1", "0.1", "1.25": as few decimals as the number needs, never an exponent.
QString formatRate(double value) {
  // Six fixed decimals, then trailing zeros and a bare point are cut: 1.25 gives "1.250000" then
  // "1.25", and 1 gives "1.000000", "1." then "1". Digits beyond the sixth decimal are lost.
  QString text = QString::number(value, 'f', 6);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  return text;
}

QString sectionOf(const SettingInput& in, const SettingsStores& stores) {
  // User options go to the section named after the user; every other input goes to section
  // "Server".
  return in.store == FileStore::User ? stores.userName : kServerSection;
}

bool keptInSettingsFile(const SettingInput& in, const SettingsStores& stores) {
  // User options are kept only when a user name is given, and inputs of any other store are not
  // kept in the settings file.
  if (in.store == FileStore::Server) return true;
  return in.store == FileStore::User && !stores.userName.trimmed().isEmpty();
}

// The text an option is written with, from the value the window holds.
QString fileText(const SettingInput& in, const Rates& values) {
  switch (in.kind) {
    case InputKind::Check: return Rates::yesNo(values.option(in.name));
    // A Time input is written from the auto-import time, whatever the input's name.
    case InputKind::Time: return Rates::timeText(values.autoImportTime());
    case InputKind::Integer:
    case InputKind::Decimal: return formatRate(values.value(in.name));
    default: return values.text(in.name);
  }
}

// The value the window shows for an option read from the settings file.
QString loadedText(const SettingInput& in, const QString& stored) {
  switch (in.kind) {
    // A new installation has no key yet: the option starts as the window gives it.
    case InputKind::Check:
      if (stored.trimmed().isEmpty()) return in.initial;
      // Only "DA", in any case and with blanks trimmed, reads as checked; any other non-empty text
      // reads as unchecked.
      return Rates::yesNo(stored.trimmed().compare("DA", Qt::CaseInsensitive) == 0);
    case InputKind::Time: {
      // The stored text is parsed by a scratch Rates so it is shown in the same time format as
      // when it is written.
      Rates probe;
      probe.setText(in.name, stored);
      return Rates::timeText(probe.autoImportTime());
    }
    case InputKind::Integer:
    case InputKind::Decimal: {
      double v = 0;
      // Text that does not parse as a rate falls back to the input's initial value; parsed text is
      // normalised, e.g. "2.50" is shown as "2.5".
      return Rates::parseRate(stored, v) ? formatRate(v) : in.initial;
    }
    default: return stored;
  }
}

// A flag of section "Server" that other windows read; written "NU" when missing.
QString loadFlag(SettingsFile& settings, const QString& key) {
  // Stored values are trimmed and upper-cased. A missing key is written back at once, so loading
  // can change the settings file.
  QString value = settings.ReadSetting(kServerSection, key).trimmed().toUpper();
  if (value.isEmpty()) {
    value = "NU";
    settings.WriteSetting(kServerSection, key, value);
  }
  return value;
}

// The rows Ini.dbf holds now: owner + name (upper case) -> (stored name, value).
struct IniRowState {
  QString name;
  QString value;
};
QHash<QString, IniRowState> readIniRows(engine::Database& database) {
  QHash<QString, IniRowState> rows;
  // Rows come ordered by FORMA and NUME; QHash::insert replaces, so when two rows share owner and
  // upper-cased name, the later one in that order wins.
  auto rs = sql::query(database, "SELECT * FROM " + iniTable(database) + " ORDER BY FORMA, NUME");
  for (rs->first(); !rs->eof(); rs->next()) {
    const QString owner = QString::fromStdString(rs->asText("FORMA")).trimmed().toUpper();
    const QString name = QString::fromStdString(rs->asText("NUME"));
    // The key is upper-cased and trimmed to match rowKey, but the row's own NUME text is kept,
    // because the UPDATE in SaveSettings must match it exactly.
    rows.insert(owner + "|" + name.trimmed().toUpper(),
                {name, QString::fromStdString(rs->asText("VALOARE"))});
  }
  return rows;
}

// Owner and name are upper-cased like the keys readIniRows builds.
QString rowKey(const SettingInput& in) { return in.owner.toUpper() + "|" + in.name.toUpper(); }

// Stored inputs in the order the table keeps them: window, FR12, FRCOMB.
QList<const SettingInput*> storedInputs() {
  QList<const SettingInput*> inputs;
  // The outer loop over owners fixes the row order CreateSettingsTable inserts; within each owner
  // the catalogue order holds.
  for (const QString& owner : {kOwnerWindow, kOwnerHeavy, kOwnerCombinations})
    for (const SettingInput& in : settingInputs())
      if (in.inIniTable() && in.owner == owner) inputs.append(&in);
  return inputs;
}

QString numberProblem(const SettingInput& in, const QString& text) {
  double v = 0;
  // A point makes the text non-whole, so an Integer input refuses "2.0" even though it parses as a
  // rate.
  const bool whole = !text.contains('.');
  if (!Rates::parseRate(text, v) || (in.kind == InputKind::Integer && !whole))
    return in.kind == InputKind::Integer
               ? QString("\"%1\" nu este un numar intreg pozitiv!").arg(text.trimmed())
               : QString("\"%1\" nu este un numar pozitiv! Folositi punctul pentru zecimale.")
                     .arg(text.trimmed());
  // The length limit applies only when maxLength is positive: with maxLength 5, "123456" is
  // refused although it parses.
  if (text.trimmed().size() > in.maxLength && in.maxLength > 0)
    return QString("Numarul are mai mult de %1 caractere!").arg(in.maxLength);
  return {};
}

}  // namespace

Rates LoadSettings(const SettingsStores& stores) {
  Rates values;
  engine::Database& database = stores.database;
  // Without Ini.dbf the table step is skipped and the inputs keep the initial values Rates gives
  // them.
  if (database.tableExists(iniPath(database).toStdString())) {
    const auto rows = readIniRows(database);
    for (const SettingInput* in : storedInputs()) {
      const auto it = rows.constFind(rowKey(*in));
      // Inputs without a row keep their current value; rows naming no stored input are never
      // looked up.
      if (it == rows.constEnd()) continue;
      QString text = it->value;
      if (in->isNumeric()) text = text.trimmed();
      // A combo value not among the input's items is cleared rather than shown.
      if (in->kind == InputKind::Combo && !in->items.contains(text)) text.clear();
      values.setText(in->name, text);
    }
  }
  // Runs after the table step so settings-file options overwrite any table value of the same name.
  for (const SettingInput& in : settingInputs()) {
    if (!keptInSettingsFile(in, stores)) continue;
    values.setText(in.name,
                   loadedText(in, stores.settings.ReadSetting(sectionOf(in, stores), in.fileKey)));
  }
  values.setText("FARAMAJORARI", loadFlag(stores.settings, "FARAMAJORARI"));
  const QString closedKey = Rates::closedYearKey(stores.workYear);
  values.setText(closedKey, loadFlag(stores.settings, closedKey));
  // A fresh MachineSettings is read here; the paths never come from the stores passed in.
  const MachineSettings machine;
  values.setText(kServerPathField, machine.ReadRegistry(QStringLiteral("SERVER")));
  values.setText(kBackupPathField, machine.ReadRegistry(QStringLiteral("CALESALVARI")));
  return values;
}

void loadUserOptions(Rates& values, const SettingsFile& settings, const QString& userName) {
  // A blank user name has no section, so the values are left untouched.
  if (userName.trimmed().isEmpty()) return;
  for (const SettingInput& in : settingInputs()) {
    if (in.store == FileStore::User) values.setText(in.name, loadedText(in, settings.ReadSetting(userName, in.fileKey)));
  }
}

bool findSettingProblem(const Rates& values, SettingProblem& problem) {
  // Inputs are checked in catalogue order and the first failing one is returned, so a user sees
  // one problem at a time.
  for (const SettingInput& in : settingInputs()) {
    const QString text = values.text(in.name);
    QString message;
    if (in.isNumeric()) {
      message = numberProblem(in, text);
    } else if (in.inIniTable()) {
      message = storableTextProblem(text, kIniValueWidth);
      // An empty combo value is accepted; any other value must be one of the listed items.
      if (message.isEmpty() && in.kind == InputKind::Combo && !text.isEmpty() &&
          !in.items.contains(text))
        message = QString("Alegeti o valoare din lista!");
    } else if (in.kind == InputKind::Path) {
      // Path inputs are limited to 255 characters; inputs of any other kind outside the table are
      // not checked.
      message = storableTextProblem(text, 255);
    }
    if (!message.isEmpty()) {
      problem = {in.name, message};
      return true;
    }
  }
  return false;
}

bool SaveSettings(const SettingsStores& stores, const Rates& values, Interaction& interaction) {
  SettingProblem problem;
  if (findSettingProblem(values, problem)) {
    interaction.problem(problem.text, problem.field);
    return false;
  }
  // Progress totals 10: 6 once the values pass the check, 4 more after everything is written.
  interaction.progressStart("Salvare Constante", 10);
  interaction.progressStep(6);

  // Old texts of the options, to put back when a later step fails.
  struct Written {
    QString section, key, old;
  };
  QList<Written> written;
  // Walks back from the last write so a key written twice ends with its oldest text; write errors
  // are swallowed so every recorded key is still tried.
  const auto restoreOptions = [&] {
    for (auto it = written.crbegin(); it != written.crend(); ++it) {
      try {
        stores.settings.WriteSetting(it->section, it->key, it->old);
      } catch (const StoreError&) {
      }
    }
  };
  engine::Database& database = stores.database;
  try {
    // A new table is filled with the current values, so the update loop below finds every row
    // equal and changes none.
    if (!database.tableExists(iniPath(database).toStdString())) CreateSettingsTable(database, values);
    for (const SettingInput& in : settingInputs()) {
      if (!keptInSettingsFile(in, stores)) continue;
      const QString section = sectionOf(in, stores);
      const QString text = fileText(in, values);
      // Written even when unchanged: a key still missing (an empty path) is
      // written too, so the file always holds every option the window saves.
      const QString old = stores.settings.ReadSetting(section, in.fileKey);
      // Recorded before writing, so a key whose own write fails is also put back.
      written.append({section, in.fileKey, old});
      stores.settings.WriteSetting(section, in.fileKey, text);
    }
    // Rows are read before the transaction starts; only inputs whose stored text differs get an
    // UPDATE.
    const auto rows = readIniRows(database);
    engine::Transaction transaction(database);
    for (const SettingInput* in : storedInputs()) {
      const auto it = rows.constFind(rowKey(*in));
      const QString text = values.text(in->name);
      if (it == rows.constEnd() || it->value == text) continue;  // no row: not stored
      sql::execute(database, "UPDATE " + iniTable(database) + " SET VALOARE=" + sql::quote(text) +
                                 " WHERE FORMA=" + sql::quote(in->owner) + " AND NUME=" + sql::quote(it->name));
    }
    transaction.commit();
  } catch (const engine::Error& e) {
    // Only the settings-file options are put back here.
    restoreOptions();
    interaction.progressEnd();
    interaction.error("Salvare Constante", QString::fromStdString(e.what()));
    return false;
  } catch (const StoreError& e) {
    restoreOptions();
    interaction.progressEnd();
    interaction.error("Salvare Constante", e.message());
    return false;
  }
  interaction.progressStep(4);
  interaction.progressEnd();
  return true;
}

// Drops any existing Ini.dbf, creates it with fixed widths (VALOARE holds 40 characters, matching
// kIniValueWidth) and inserts one row per stored input in storedInputs order. DROP and CREATE run
// outside the transaction that wraps the inserts.
void CreateSettingsTable(engine::Database& database, const Rates& values) {
  const QString table = iniTable(database);
  if (database.tableExists(iniPath(database).toStdString())) sql::execute(database, "DROP TABLE " + table);
  sql::execute(database, "CREATE TABLE " + table + " (FORMA CHAR(12), NUME CHAR(32), VALOARE CHAR(40) )");
  try {
    engine::Transaction transaction(database);
    for (const SettingInput* in : storedInputs()) {
      sql::execute(database, "INSERT INTO " + table + " (FORMA, NUME, VALOARE) VALUES (" + sql::quote(in->owner) +
                                 ", " + sql::quote(in->name) + ", " + sql::quote(values.text(in->name)) + ")");
    }
    transaction.commit();
  } catch (const engine::Error&) {
    // An empty table would be taken for one whose rows were deleted: leave none.
    try {
      sql::execute(database, "DROP TABLE " + table);
    } catch (const engine::Error&) {
    }
    // Rethrown so the caller reports the failure once the half-filled table is gone.
    throw;
  }
}

}  // namespace dajdor::admin
