// The two ways into the agricultural register import, without windows: the
// menu item's dialogue once the backup file is chosen (ImportRegisterBackup),
// and the import from the register's data directory that the daily update and
// the command line run. Both unpack or copy into a work folder of their own
// (register_copy.h), prepare it, count, ask for the selection, stop on
// duplicate roles and import; every problem is told through `ui` with the
// texts the town hall knows, and nothing is written then.
#pragma once

#include "register/register_import.h"

#include <QString>

#include <functional>
#include <optional>

namespace dajdor::reg {

// TRA2010Sel: the year and the number of households shown, the choices taken;
// nullopt when cancelled. Unattended runs answer with fixed choices.
using SelectionQuestion = std::function<std::optional<RegisterSelection>(int year, std::int64_t positions)>;

struct RegisterImportRequest {
  RegisterImportTarget target;
  SelectionQuestion choose;
  // Runs after the checks, right before the import (the daily update's safety
  // copy); may be empty.
  std::function<void()> beforeImport;
};

// The closing message of a finished import, under the title "Preluare date".
inline const QString kImportTitle = QStringLiteral("Preluare date");
inline const QString kImportDone = QStringLiteral("Preluarea s-a incheiat cu succes !");

// The menu item after the file was chosen: refuses a missing file or one whose
// extension is not exactly ".rg1", then unpacks it (entry names checked, so no
// file lands outside the work folder). The summary when it imported; the
// closing message is the caller's.
std::optional<RegisterImportSummary> ImportRegisterBackup(const QString& file, const RegisterImportRequest& request,
                                                          Interaction& ui);

// The daily update's import and the command line's: the files of `registerDir`
// copied into the work folder first.
std::optional<RegisterImportSummary> ImportRegisterDirectory(const QString& registerDir,
                                                             const RegisterImportRequest& request, Interaction& ui);

// The daily update of the main window's minute timer: the register's folder
// imported with both ticks and no question; right before the import the data
// directory is copied whole into `safetyCopy` (emptied first) and
// `unattended` is called (the main window shows its login panel). A safety
// copy that cannot be made stops the update with nothing imported.
std::optional<RegisterImportSummary> RunDailyRegisterUpdate(const QString& registerDir, const QString& safetyCopy,
                                                            const RegisterImportTarget& target,
                                                            const std::function<void()>& unattended, Interaction& ui);

}  // namespace dajdor::reg
