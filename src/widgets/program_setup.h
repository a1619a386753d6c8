// What the program sets once for all its windows: its name, numbers written
// with '.', the hints, the Romanian standard texts, the program's style and the
// rule every typed text passes through.
#pragma once

#include "widgets/typed_text.h"

#include <QString>

class QApplication;

namespace dajdor {

// The name is given no display name of its own: Qt would append that to every
// window caption, and the captions are exactly what each window sets.
// `typedText` is the rule of every input (rewriteTypedText); the program passes
// the code page's, cp1250::cedillaLetters.
void setUpProgram(QApplication& app, const QString& name, TypedTextRule typedText = {});

}  // namespace dajdor
