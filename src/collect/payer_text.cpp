#include "collect/payer_text.h"

#include "store/text_rules.h"

#include <algorithm>

namespace dajdor::collect {

std::optional<QString> payerTextProblem(const QString& payer) {
  // Typing puts only printable characters into a line input; a paste or a command line may bring others.
  if (!std::all_of(payer.cbegin(), payer.cend(), [](QChar c) { return c.isPrint(); }))
    return QStringLiteral("Numele platitorului nu poate contine tab, rand nou sau alte caractere de control!");
  if (CleanSpaces(payer).size() > kPayerLength)
    return QStringLiteral("Numele platitorului poate avea cel mult %1 de caractere!").arg(kPayerLength);
  return std::nullopt;
}

}  // namespace dajdor::collect
