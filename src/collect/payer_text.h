// Who pays ("Cine plateste", "Platitor"): what the payer input takes, so that a
// payer given without a window is held to the same rule. The stored PLATNUME
// is as long as the input, and the command line prints it in tab-separated rows.
#pragma once

#include <QString>

#include <optional>

namespace dajdor::collect {

inline constexpr int kPayerLength = 40;

// Why the input would not take `payer` (longer than kPayerLength once its
// blanks are cleaned, or holding a tab, a line break or another control
// character), or nothing. An empty payer is each caller's own message.
std::optional<QString> payerTextProblem(const QString& payer);

}  // namespace dajdor::collect
