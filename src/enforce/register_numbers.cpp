#include "enforce/register_numbers.h"

#include "store/sql_helpers.h"

#include <algorithm>

namespace dajdor::enforce {
namespace {

const QString kServer = QStringLiteral("SERVER");

}  // namespace

qint64 RegisterNumbers::stored(const QString& key) const { return settings_.counterNumber(kServer, key); }

qint64 RegisterNumbers::take(const QString& key, qint64 atLeast) {
  const qint64 value = std::max(stored(key), atLeast);
  taken_.append({kServer, key, value + 1});
  return value;
}

QString RegisterNumbers::publish() noexcept {
  try {
    settings_.raiseCounters(taken_);
    return QString();
  } catch (const std::exception& e) {
    return QStringLiteral("Documentul a fost memorat, dar numaratorul nu a fost actualizat:\r%1\r"
                          "Urmatorul document va primi totusi un numar nou.")
        .arg(sql::message(e));
  }
}

}  // namespace dajdor::enforce
