/*
 * Reads and writes the declarant's three fields under section "VAR" of the settings file, and
 * checks them before a declaration. checkDeclarant cleans all three fields in place first, so the
 * caller keeps the cleaned values even when the check fails. It then reports only the first empty
 * one, in the order name, first name, function.
 */
#include "reports/declarant.h"

#include "store/interaction.h"
#include "store/settings_file.h"
#include "store/text_rules.h"

namespace dajdor::reports {
namespace {

const QString kSection = QStringLiteral("VAR");

// A settings line cannot hold a line break, so every kind of blank is folded.
QString cleaned(const QString& text) { return CleanSpaces(text.simplified()); }

}  // namespace

Declarant rememberedDeclarant(const SettingsFile& settings) {
  return {settings.ReadSetting(kSection, "NUMED"), settings.ReadSetting(kSection, "PRENUMED"),
          settings.ReadSetting(kSection, "FUNCTIED")};
}

void rememberDeclarant(SettingsFile& settings, const Declarant& declarant) {
  settings.WriteSetting(kSection, "NUMED", declarant.name);
  settings.WriteSetting(kSection, "PRENUMED", declarant.firstName);
  settings.WriteSetting(kSection, "FUNCTIED", declarant.function);
}

bool checkDeclarant(Declarant& declarant, Interaction& interaction) {
  struct Required {
    QString& value;
    const char* field;
    const char* missing;
  };
  const Required fields[] = {{declarant.name, "NumeD", "Lipseste Numele declarantului!"},
                             {declarant.firstName, "PrenumeD", "Lipseste Prenumele declarantului!"},
                             {declarant.function, "FunctieD", "Lipseste Functia declarantului!"}};
  // Every field is cleaned before any is checked, so blanks-only input counts as missing.
  for (const Required& f : fields) f.value = cleaned(f.value);
  for (const Required& f : fields) {
    if (f.value.isEmpty()) {
      // The field name goes with the message, so the problem is reported on that input.
      interaction.problem(QString::fromLatin1(f.missing), QString::fromLatin1(f.field));
      return false;
    }
  }
  return true;
}

}  // namespace dajdor::reports
