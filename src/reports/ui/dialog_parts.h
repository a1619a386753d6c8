// What the listings' selection dialogs share: the bold heading at the top and
// the row of the confirming button and "Renunt" at the bottom.
#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;

namespace dajdor::reports {

// "Heading": the dialog's large bold title, added to `layout`.
QLabel* addHeading(QBoxLayout* layout, const QString& text, QDialog* dialog);
// The confirming button (named after its caption) and "Renunt", which rejects.
QPushButton* addButtonRow(QBoxLayout* layout, const QString& caption, QDialog* dialog);

}  // namespace dajdor::reports
