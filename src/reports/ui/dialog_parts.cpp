/*
 * Builds the two pieces the selection dialogs share, a heading and a bottom button row. Both are
 * created as children of the dialog and appended to its layout in call order, so the heading must
 * be added first and the row last.
 */
#include "reports/ui/dialog_parts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace dajdor::reports {

QLabel* addHeading(QBoxLayout* layout, const QString& text, QDialog* dialog) {
  auto* heading = new QLabel(text, dialog);
  heading->setObjectName("Heading");
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  heading->setFont(bold);
  layout->addWidget(heading);
  return heading;
}

QPushButton* addButtonRow(QBoxLayout* layout, const QString& caption, QDialog* dialog) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* confirm = new QPushButton(caption, dialog);
  confirm->setObjectName(caption);
  auto* cancel = new QPushButton("Renunt", dialog);
  row->addWidget(confirm);
  row->addWidget(cancel);
  layout->addLayout(row);
  // Only "Renunt" is wired here; the caller connects the returned confirming button to its own
  // accept or check.
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return confirm;
}

}  // namespace dajdor::reports
