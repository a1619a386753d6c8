/*
 * Checks and records the folders the administration window lets a user pick on this machine: the
 * server database folder, the automatic-backup folder and an agricultural register data folder.
 * Each entry point first strips trailing separators from the chosen folder. It then checks the
 * folder, either for required table files (compared case-insensitively) or for a probe file it can
 * create. Server and backup paths are written to the machine's registry settings through
 * MachineSettings, and every outcome is reported through Interaction. Clearing a path asks for
 * confirmation and writes an empty value, while the register folder is only checked and returned.
 */
#include "admin/path_settings.h"

#include "store/interaction.h"
#include "store/machine_settings.h"
#include "store/store_error.h"
#include "store/table_names.h"

#include <QDir>
#include <QTemporaryFile>

namespace dajdor::admin {
namespace {

// The table files a folder must hold, all of them, before it is accepted as the server database;
// missingFiles compares them without regard to case.
const QStringList kServerTables = {tables::Gospodar, tables::Pag1, tables::Pag2, tables::Pag4, tables::Pag5,
                                   tables::Pag6,     tables::Pag7, tables::Pag8, tables::Datorii};
// The tables a folder must hold to be accepted as agricultural register data; the same
// case-insensitive check as the server tables.
const QStringList kRegisterTables = {"Volume.dbf", "Identificare.dbf", "Cap1.dbf", "Cap2A.dbf",
                                     "Cap2B.dbf",  "Cap11.dbf",        "Cap7.dbf", "Cap6.dbf"};

// A registry value that cannot be written is reported; nothing else changes.
bool writeMachineSetting(MachineSettings& machine, const QString& name, const QString& value,
                         const QString& title, Interaction& interaction) {
  try {
    machine.WriteRegistry(name, value);
    return true;
  } catch (const StoreError& e) {
    interaction.error(title, e.message());
    return false;
  }
}

}  // namespace

// Removes every trailing slash or backslash but keeps at least one character, so "D:\Data\\"
// becomes "D:\Data", "C:\" becomes "C:" and a lone "/" stays "/".
QString withoutTrailingSeparator(const QString& path) {
  QString clean = path;
  while (clean.size() > 1 && (clean.endsWith('\\') || clean.endsWith('/'))) clean.chop(1);
  return clean;
}

// Returns the required names that are absent, in their given order and spelling, comparing
// lower-cased names of plain files only (subfolders do not count). An empty or nonexistent
// directory counts as holding nothing, so every required name comes back.
QStringList missingFiles(const QString& directory, const QStringList& required) {
  const QDir dir(directory);
  QStringList present;
  if (!directory.isEmpty() && dir.exists())
    for (const QString& name : dir.entryList(QDir::Files)) present.append(name.toLower());
  QStringList missing;
  for (const QString& name : required)
    if (!present.contains(name.toLower())) missing.append(name);
  return missing;
}

// A shown path counts as set unless it is blank or "-" once trimmed.
bool holdsPath(const QString& shown) {
  const QString trimmed = shown.trimmed();
  return !trimmed.isEmpty() && trimmed != "-";
}

bool connectServer(const QString& chosen, MachineSettings& machine, Interaction& interaction) {
  // A blank choice, as a cancelled folder dialog gives, returns false without any message.
  if (chosen.trimmed().isEmpty()) return false;
  const QString path = withoutTrailingSeparator(chosen);
  // Every server table must be present; one missing file refuses the folder and leaves the
  // registry untouched.
  if (!missingFiles(path, kServerTables).isEmpty()) {
    interaction.error("Conectare server", "Baza de date " + path + "\rNU este accesibila!\r" +
                                              "Verificati conexiunea si reporniti programul!");
    return false;
  }
  if (!writeMachineSetting(machine, "SERVER", path, "Conectare server", interaction)) return false;
  interaction.info("Conectat la server",
                   "Conectarea la server a reusit!\rPorniti programul din nou !");
  return true;
}

// Judges by the path the window shows, not by the registry, so the "nothing to clear" message
// appears whenever the field is blank or "-".
bool disconnectServer(const QString& shown, MachineSettings& machine, Interaction& interaction) {
  if (!holdsPath(shown)) {
    interaction.problem("Nu aveti ce sterge.", kServerPathField);
    return false;
  }
  if (!interaction.confirm("Stergere cale server", "Doriti sa va deconectati de la server?"))
    return false;
  if (!writeMachineSetting(machine, "SERVER", "", "Stergere cale server", interaction))
    return false;
  interaction.info("Deconectat de la server",
                   "Sunteti deconectat de la server!\rPorniti programul din nou !");
  return true;
}

bool mayChooseBackupPath(bool worksLocally, Interaction& interaction) {
  // Choosing a backup path is allowed only when the program works locally; otherwise an error is
  // shown and false returned.
  if (worksLocally) return true;
  interaction.error("Salvare Automata", "Numai Serverul poate salva automat!");
  return false;
}

bool setBackupPath(const QString& chosen, MachineSettings& machine, Interaction& interaction) {
  if (chosen.trimmed().isEmpty()) return false;
  const QString path = withoutTrailingSeparator(chosen);
  // A probe file of its own name: a file the user keeps there is never overwritten.
  QTemporaryFile probe(QDir(path).filePath("test_XXXXXX.txt"));
  // The probe is created with a unique name inside the folder; a missing folder or a failed create
  // means the folder cannot be written to.
  if (!QDir(path).exists() || !probe.open()) {
    interaction.error("Stabilire cale salvari", "Nu pot scrie in " + path + " !\r" +
                                                    "Alegeti alta cale, unde sa pot scrie!");
    return false;
  }
  // The probe has done its job once opened; QTemporaryFile deletes it when it goes out of scope.
  probe.close();
  if (!writeMachineSetting(machine, "CALESALVARI", path, "Stabilire cale salvari", interaction))
    return false;
  interaction.info("Salvari automate", "Calea pentru Salvari Automate este acum\r" + path + ".");
  return true;
}

bool clearBackupPath(const QString& shown, MachineSettings& machine, Interaction& interaction) {
  if (!holdsPath(shown)) {
    interaction.problem("Nu aveti ce sterge.", kBackupPathField);
    return false;
  }
  if (!interaction.confirm("Stergere cale salvari", "Doriti sa dezactivati salvarea automata?"))
    return false;
  if (!writeMachineSetting(machine, "CALESALVARI", "", "Stergere cale salvari", interaction))
    return false;
  interaction.info("Salvare Automata", "Salvarea automata a fost dezactivata!");
  return true;
}

// Writes no setting: returns the cleaned path when every register table is present, or an empty
// string for a blank choice or a refused folder.
QString checkAgriculturalRegisterPath(const QString& chosen, Interaction& interaction) {
  if (chosen.trimmed().isEmpty()) return {};
  const QString path = withoutTrailingSeparator(chosen);
  if (missingFiles(path, kRegisterTables).isEmpty()) return path;
  interaction.error("Setare director RA 2010",
                    "Baza de date " + path + "\rNU este de la RA 2010-2014!");
  return {};
}

}  // namespace dajdor::admin
