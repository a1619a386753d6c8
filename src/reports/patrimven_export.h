// ExportPatrimVen: the tax agency's vehicle declaration written to a file,
// without a window. The dialog gathers the declarant and the file; everything
// else happens here.
#pragma once

#include "reports/declarant.h"

#include <QDate>
#include <QString>

#include <optional>

namespace engine {
class Database;
}
namespace dajdor {
class Interaction;
class SettingsFile;
}  // namespace dajdor
namespace dajdor::admin {
class Rates;
}

namespace dajdor::reports {

struct PatrimVenContext {
  engine::Database& db;
  QString dataDir;
  const admin::Rates& rates;  // the town hall's fiscal code, county and locality
  SettingsFile& settings;     // where the declarant is remembered
  QDate today;
  int workYear;
};

// The town hall's fiscal code is needed before anything is asked; reports its
// absence and returns false.
bool requireFiscalCode(const admin::Rates& rates, Interaction& interaction);

// Checks and remembers the declarant, then writes the declaration to `outFile`
// whole or not at all. Returns the number of Auto elements; nothing when it
// stopped, after telling why.
std::optional<int> ExportPatrimVen(const PatrimVenContext& context, Declarant declarant, const QString& outFile,
                                   Interaction& interaction);

}  // namespace dajdor::reports
