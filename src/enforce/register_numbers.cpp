/*
 * Gives out register numbers of section "SERVER" and defers the counter raise to publish().
 */
#include "enforce/register_numbers.h"

#include <algorithm>

namespace dajdor::enforce {
namespace {

const QString kServer = QStringLiteral("SERVER");

}  // namespace

qint64 RegisterNumbers::stored(const QString& key) const { return settings_.counterNumber(kServer, key); }

qint64 RegisterNumbers::take(const QString& key, qint64 atLeast) {
  // The larger of the stored counter and `atLeast`; published_ only raises the counter past it
  // when publish() is called.
  const qint64 value = std::max(stored(key), atLeast);
  published_.raisePast(kServer, key, value);
  return value;
}

}  // namespace dajdor::enforce
