// ImportFromRegister: the agricultural register's households, land and
// buildings of the working year taken over into the taxpayer register and the
// assessment pages, from a prepared copy (register_copy.h).
//
// The whole import is one engine transaction: a failure or a kill at any point
// leaves the register and every page as they were (the journal puts back what
// a kill interrupted at the next opening), and running it again completes it.
// The new taxpayers' IDGOS are reserved in one block under the counter lock
// before anything is written. The link between register households and
// taxpayers is kept in memory; debts, balances and payments are never touched.
#pragma once

#include "admin/rates.h"
#include "store/engine/database.h"
#include "store/interaction.h"
#include "store/settings_file.h"

#include <QString>

namespace dajdor::reg {

// The choices of TRA2010Sel.
struct RegisterSelection {
  bool land = true;       // "Preia terenurile"
  bool buildings = true;  // "Preia constructiile"
};

// Where the import writes.
struct RegisterImportTarget {
  engine::Database& db;
  QString dataDir;
  SettingsFile& settings;     // the IDGOS counter
  const admin::Rates& rates;  // the default zone and rank
  int workYear = 0;
};

struct RegisterImportSummary {
  int households = 0;    // register households taken over
  int newTaxpayers = 0;  // of which were added to the register
};

// Imports the copy in `dir` with the choices; afterwards writes the villages
// of the register to Sate.lst. Throws (engine::Error, StoreError) with nothing
// written when any step fails.
RegisterImportSummary ImportFromRegister(const RegisterImportTarget& target, const QString& dir,
                                         const RegisterSelection& selection, Interaction& ui);

}  // namespace dajdor::reg
