/*
 * Bundles, for one admitted Run, the settings file, the enforcement context, a document filler and
 * stream-based questions. Also holds the helpers the enforcement commands share: reading a single
 * positive id, printing a table's stored rows by key, and ending a summons change.
 */
#include "enforcement_run.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::cli {

// Members are initialised in declaration order, so settings_ exists before context_ refers to it.
// The filler receives a predicate that accepts every file.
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

// Refuses unless there is exactly one positional argument. positiveId returns 0 for "0", "-3" or
// "x", and each of these is refused with what it was.
Prepared withOnlyId(const Arguments& a, const QString& what, const std::function<Prepared(std::int64_t id)>& next) {
  if (a.positional.size() != 1) return Prepared::refuse("Dati " + what + ".");
  const std::int64_t id = positiveId(a.positional[0]);
  if (id == 0) return Prepared::refuse(what + " neinteles: " + a.positional[0]);
  return next(id);
}

// A refusal is printed as an error with its title and exits 1; otherwise the summons's Somatii row
// is printed.
int summonsChanged(Run& run, std::int64_t IDSOM, const std::optional<collect::Problem>& refused) {
  if (refused) {
    StreamInteraction(run.streams.err).error(refused->title, refused->text);
    return Refused;
  }
  printStoredRows(run, tables::Somatii, "IDSOM", IDSOM);
  return Done;
}

}  // namespace dajdor::cli
