// The person who signs the tax agency's declaration, remembered in the settings
// file so the next declaration starts from the last one.
#pragma once

#include <QString>

namespace dajdor {
class Interaction;
class SettingsFile;
}  // namespace dajdor

namespace dajdor::reports {

struct Declarant {
  QString name;       // NumeD
  QString firstName;  // PrenumeD
  QString function;   // FunctieD
};

// Section "VAR", keys "NUMED", "PRENUMED", "FUNCTIED".
Declarant rememberedDeclarant(const SettingsFile& settings);
void rememberDeclarant(SettingsFile& settings, const Declarant& declarant);

// Cleans the blanks of the three fields and reports the first one missing as a
// problem on its input; false when one is missing.
bool checkDeclarant(Declarant& declarant, Interaction& interaction);

}  // namespace dajdor::reports
