/*
 * Prepares the application at start by setting its name, the C locale, the hint style, the
 * Romanian standard texts, the typed-text rule and the program style.
 */
#include "widgets/program_setup.h"

#include "widgets/hint_style.h"
#include "widgets/program_style.h"
#include "widgets/standard_texts.h"

#include <QApplication>
#include <QLocale>

#include <utility>

namespace dajdor {

void setUpProgram(QApplication& app, const QString& name, TypedTextRule typedText) {
  QApplication::setApplicationName(name);
  // Amounts and numbers are written with '.' whatever the machine's language.
  QLocale::setDefault(QLocale::c());
  applyHintStyle(app);
  installRomanianStandardTexts(app);
  rewriteTypedText(app, std::move(typedText));
  // The style is set only when the current one is not already a ProgramStyle, so a second call
  // keeps the installed style.
  if (!qobject_cast<ProgramStyle*>(QApplication::style())) QApplication::setStyle(new ProgramStyle);
}

}  // namespace dajdor
