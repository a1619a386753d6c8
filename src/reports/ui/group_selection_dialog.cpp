/*
 * The constructor lays out the group, balance and person-type inputs once. prepare refills and
 * resets them before each showing, and selection reads them into a ListingSelection after exec
 * returns Accepted.
 */
#include "reports/ui/group_selection_dialog.h"

#include "reports/ui/dialog_parts.h"
#include "widgets/enter_navigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::reports {

GroupSelectionDialog::GroupSelectionDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TSelGrupa");
  auto* layout = new QVBoxLayout(this);
  addHeading(layout, "Alegeti grupa", this);
  auto* form = new QFormLayout;
  group_ = new QComboBox(this);
  group_->setObjectName("Grupa");
  group_->setMinimumContentsLength(30);
  withBalance_ = new QCheckBox("Doar rolurile cu sold", this);
  withBalance_->setObjectName("DoarCuSold");
  type_ = new QComboBox(this);
  type_->setObjectName("TipPers");
  type_->addItems({kAnyPersonType, "FIZICA", "JURIDICA"});
  form->addRow("Grupa", group_);
  form->addRow(QString(), withBalance_);
  form->addRow("Tip persoana", type_);
  layout->addLayout(form);
  // "Raporteaza" accepts without any validation, whatever the inputs hold.
  connect(addButtonRow(layout, "Raporteaza", this), &QPushButton::clicked, this, &QDialog::accept);
  auto* enter = new EnterNavigation(this);
  // Enter on the person type, the last input, accepts just as the button does.
  enter->setFinalAction(type_, [this] { accept(); });
}

void GroupSelectionDialog::prepare(const QString& caption, const QStringList& groups) {
  setWindowTitle(caption);
  group_->clear();
  group_->addItems(groups);
  // An empty list leaves no current item (-1), so selection() then returns an empty group text.
  group_->setCurrentIndex(groups.isEmpty() ? -1 : 0);
  withBalance_->setChecked(false);
  type_->setCurrentIndex(0);
}

ListingSelection GroupSelectionDialog::selection() const {
  ListingSelection s;
  s.group = group_->currentText();
  s.onlyWithBalance = withBalance_->isChecked();
  s.personType = type_->currentText();
  return s;
}

}  // namespace dajdor::reports
