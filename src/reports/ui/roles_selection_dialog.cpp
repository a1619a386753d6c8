/*
 * TFAlegeROL builds every input once. prepare resets the inputs for one listing and hides those
 * the shape leaves out, together with their form labels. confirm validates the role range before
 * accepting, and selection reads the inputs, omitting the ones the shape hides. A caller prepares,
 * execs, then reads selection.
 */
#include "reports/ui/roles_selection_dialog.h"

#include "reports/ui/dialog_parts.h"
#include "store/interaction.h"
#include "widgets/enter_navigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace dajdor::reports {

RolesSelectionDialog::RolesSelectionDialog(Interaction& interaction, QWidget* parent)
    : QDialog(parent), interaction_(interaction) {
  setObjectName("TFAlegeROL");
  setWindowTitle("Listare");
  auto* layout = new QVBoxLayout(this);
  heading_ = addHeading(layout, "Alegeti ROL-urile", this);
  auto* form = new QFormLayout;
  village_ = new QComboBox(this);
  village_->setObjectName("SatulX");
  const auto digits = [this](const QString& name) {
    auto* edit = new QLineEdit("0", this);
    edit->setObjectName(name);
    edit->setMaxLength(6);
    // Only digits are accepted, six at most, so a role is at most 999999 and fits an int. An empty
    // field reads as 0 through toInt.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), edit));
    return edit;
  };
  rol0_ = digits("ROL0");
  rol1_ = digits("ROL1");
  type_ = new QComboBox(this);
  type_->setObjectName("TipPers");
  type_->addItems({kAnyPersonType, "FIZICA", "JURIDICA"});
  check_ = new QCheckBox(this);
  check_->setObjectName("SiZero");
  date_ = new QDateEdit(this);
  date_->setObjectName("DataC");
  date_->setDisplayFormat("dd.MM.yyyy");
  date_->setCalendarPopup(true);
  form->addRow("Localitatea", village_);
  form->addRow("incepand cu numarul de ROL", rol0_);
  form->addRow("pana la numarul de ROL", rol1_);
  form->addRow("Tip persoana", type_);
  form->addRow(QString(), check_);
  form->addRow("Data calcularii", date_);
  layout->addLayout(form);
  // Both "Listeaza" and Enter on the date go through confirm, so both check the range before
  // accepting.
  connect(addButtonRow(layout, "Listeaza", this), &QPushButton::clicked, this, [this] { confirm(); });
  auto* enter = new EnterNavigation(this);
  enter->setFinalAction(date_, [this] { confirm(); });
}

void RolesSelectionDialog::prepare(const RolesDialogShape& shape, const QStringList& villages, int workYear) {
  shape_ = shape;
  heading_->setText(shape.heading.isEmpty() ? QStringLiteral("Alegeti ROL-urile") : shape.heading);
  village_->clear();
  village_->addItem(kAllVillages);
  village_->addItems(villages);
  village_->setCurrentIndex(0);
  rol0_->setText("0");
  rol1_->setText("0");
  type_->setCurrentIndex(0);
  check_->setText(shape.checkCaption);
  check_->setChecked(false);
  // A workYear of N gives a preset date of 31.12.N.
  date_->setDate(QDate(workYear, 12, 31));
  const auto show = [](QWidget* input, bool shown) {
    input->setVisible(shown);
    // The label is found through the form layout under the input's parent, so hiding a row hides
    // its caption too.
    if (auto* form = input->parentWidget()->findChild<QFormLayout*>())
      if (QWidget* label = form->labelForField(input)) label->setVisible(shown);
  };
  show(type_, shape.personType);
  show(check_, shape.checkBox);
  show(date_, shape.date);
  // adjustSize fits the dialog to the rows that remain visible.
  adjustSize();
}

bool RolesSelectionDialog::confirm() {
  if (const QString problem = rangeProblem(selection()); !problem.isEmpty()) {
    // The problem is reported at the first role field, named by its object name.
    interaction_.problem(problem, rol0_->objectName());
    return false;
  }
  accept();
  return true;
}

ListingSelection RolesSelectionDialog::selection() const {
  ListingSelection s;
  s.village = village_->currentText();
  s.fromRole = rol0_->text().toInt();
  s.toRole = rol1_->text().toInt();
  if (shape_.personType) s.personType = type_->currentText();
  // A hidden check box always reads false, even if it was checked. A hidden person type or date
  // keeps the ListingSelection default.
  s.checked = shape_.checkBox && check_->isChecked();
  if (shape_.date) s.date = date_->date();
  return s;
}

}  // namespace dajdor::reports
