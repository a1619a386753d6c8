/*
 * Raises every recorded counter floor in one settings rewrite. Because the rows are already
 * committed when publish runs, any failure becomes a returned message instead of an exception.
 */
#include "store/counters_after_commit.h"

#include "store/sql_helpers.h"

namespace dajdor {

QString CountersAfterCommit::publish() noexcept {
  try {
    settings_.raiseCounters(floors_);
    return QString();
  } catch (const std::exception& e) {
    return QStringLiteral("Documentul a fost memorat, dar contoarele nu au fost actualizate:\r%1\r"
                          "Urmatorul document va primi totusi numerele corecte.")
        .arg(sql::message(e));
  } catch (...) {
    return QStringLiteral("Documentul a fost memorat, dar contoarele nu au fost actualizate.");
  }
}

}  // namespace dajdor
