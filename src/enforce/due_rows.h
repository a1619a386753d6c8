// The rows ComputeDue works on, read for many taxpayers at once: one statement
// per table for each few dozen taxpayers, never one per taxpayer.
#pragma once

#include "collect/balance.h"
#include "store/engine/database.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

namespace dajdor::enforce {

// Each taxpayer's rows as stored, in stored order; a taxpayer without rows has
// an empty entry. The Datorii rows are the fixed taxes with something assessed,
// owed or reduced; every debit is read. Throws engine::Error when a table cannot
// be read.
QHash<std::int64_t, collect::Balance> readDueRows(engine::Database& data, const QString& dataDir,
                                                  const QList<std::int64_t>& IDGOS);

}  // namespace dajdor::enforce
