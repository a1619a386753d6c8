#include "enforcement_run.h"

#include "store/sql_helpers.h"

namespace dajdor::cli {

EnforcementRun::EnforcementRun(Run& run, int answer)
    : settings_(sql::tablePath(run.dir, SettingsFile::kFileName)),
      context_{run.db(), run.dir, settings_, run.settingsCopy(), run.user.name},
      document_([](const QString&) { return true; }),
      interaction_(run.streams.err, answer) {}

enforce::TRTFReplace& EnforcementRun::documentTo(const QString& out) {
  document_.setRTFDest(out);
  return document_;
}

void printStoredRows(Run& run, const QString& file, const QString& key, std::int64_t id) {
  const auto rows =
      sql::query(run.db(), "SELECT * FROM " + sql::table(run.dir, file) + " WHERE " + key + "=" + sql::number(id));
  printRows(*rows, run.streams.out);
}

std::int64_t onlyId(const Arguments& a, const QString& what, QString& problem) {
  if (a.positional.size() != 1) {
    problem = "Dati " + what + ".";
    return 0;
  }
  const std::int64_t id = positiveId(a.positional[0]);
  if (id == 0) problem = what + " neinteles: " + a.positional[0];
  return id;
}

}  // namespace dajdor::cli
