// PrintSummons: a stored summons written from the data directory's
// "Titlu.rtf", the whole model filled from its "JUDE" line on.
#pragma once

#include "enforce/enforcement_context.h"
#include "enforce/rtf_replace.h"
#include "enforce/summons_rows.h"
#include "store/interaction.h"

#include <QList>

#include <cstdint>

namespace dajdor::enforce {

QString summonsModelPath(const QString& dataDir);

// The SomDet lines of a summons in stored order.
QList<SummonsLine> readSummonsLines(engine::Database& data, const QString& dataDir, std::int64_t IDSOM);

// Writes the summons into `document`'s RTFDest (already chosen) and opens it;
// false, told through `interaction`, when there is no such summons or the
// document could not be written. Throws engine::Error when a table cannot be read.
bool PrintSummons(TRTFReplace& document, const EnforcementContext& context, std::int64_t IDSOM,
                  Interaction& interaction);

}  // namespace dajdor::enforce
