/*
 * Matches a typed village against the known spellings in three passes, from the exact cleaned text
 * to the letters without their marks, and returns the known spelling of the first match.
 */
#include "register/village_spelling.h"

#include "store/cp1250.h"
#include "store/text_rules.h"

#include <functional>

namespace dajdor::reg {
namespace {

QString withDiacritics(const QString& village) { return cp1250::searchKey(CleanSpaces(village)); }

// Decomposed, a letter with diacritics is the plain letter and its marks.
QString withoutDiacritics(const QString& village) {
  QString plain;
  // Form D splits a letter such as ă into a and a non-spacing mark; dropping the marks leaves the
  // plain letters.
  for (const QChar c : withDiacritics(village).normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) plain += c;
  }
  return plain;
}

}  // namespace

QString villageSpelling(const QString& typed, const QStringList& known) {
  const QString cleaned = CleanSpaces(typed);
  const std::function<QString(const QString&)> closestFirst[] = {CleanSpaces, withDiacritics, withoutDiacritics};
  // Each pass scans every known village before a looser pass is tried, so an exact match late in
  // the list beats a looser one earlier on.
  for (const auto& form : closestFirst) {
    const QString wanted = form(cleaned);
    for (const QString& village : known) {
      if (form(village) == wanted) return village;
    }
  }
  return cleaned;
}

}  // namespace dajdor::reg
