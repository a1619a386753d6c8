// The blue heading band of the collection and document dialogs.
#pragma once

#include <QString>

class QWidget;

namespace dajdor {

QWidget* dialogHeading(const QString& text, QWidget* parent);

}  // namespace dajdor
