// PrintConfirmation: a confirmation of received debts written from the data
// directory's "ConfirmareD.rtf", its header and one body.
#pragma once

#include "enforce/enforcement_context.h"
#include "enforce/rtf_replace.h"
#include "store/interaction.h"

#include <cstdint>

namespace dajdor::enforce {

QString confirmationModelPath(const QString& dataDir);

// Writes confirmation IDCONF into `document`'s RTFDest (already chosen) and
// opens it; false, told through `interaction`, when the model or the
// confirmation is missing or the document could not be written.
bool PrintConfirmation(TRTFReplace& document, const EnforcementContext& context, std::int64_t IDCONF,
                       Interaction& interaction);

}  // namespace dajdor::enforce
