/*
 * Fills the signed heading shared by the enforcement documents and formats their dates.
 */
#include "enforce/enforcement_context.h"

namespace dajdor::enforce {

void addSignedHeading(TRTFReplace& document, const EnforcementContext& context) {
  // Setting values are trimmed; the operator name is inserted as it is.
  const auto setting = [&](const char* name) { return context.rates.text(QString::fromLatin1(name)).trimmed(); };
  document.AddPair("[JUDET]", setting("JudetulLab"));
  document.AddPair("[COMUNA]", setting("LocalitateaLab"));
  document.AddPair("[CUI]", setting("CUILab"));
  document.AddPair("[PRIMAR]", setting("PrimarLab"));
  document.AddPair("[INTOCMIT]", context.operatorName);
}

QString documentDate(const QDate& day) { return day.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace dajdor::enforce
