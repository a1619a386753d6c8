/*
 * Builds the "Lista de incasat" choice dialog: a village, a calculation date, an optional person
 * type and two inclusion checks. A caller runs prepare, or ask, which prepares and then runs the
 * dialog modally. prepare refills the villages from the store and resets the date to today. "Arata
 * Lista" goes through confirm, which accepts only when collectionListProblem finds nothing wrong.
 * After acceptance the getters read the chosen values straight from the widgets.
 */
#include "collect/ui/collection_list_dialog.h"

#include "widgets/dialog_heading_widget.h"
#include "collect/selection_rules.h"
#include "collect/taxpayer_search.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "widgets/enter_navigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::collect {

CollectionListDialog::CollectionListDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("TAddListDeInc");
  setWindowTitle("Lista de incasat");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogHeading("Alegeti ce includem in lista", this));
  auto* form = new QFormLayout;
  village_ = new QComboBox(this);
  village_->setObjectName("SatulX");
  date_ = new QDateEdit(this);
  date_->setObjectName("DataC");
  date_->setCalendarPopup(true);
  date_->setDisplayFormat("dd.MM.yyyy");
  personType_ = new QComboBox(this);
  personType_->setObjectName("TipPers");
  personType_->addItems({kAnyType, "Fizica", "Juridica"});
  typeLabel_ = new QLabel("Tip persoana", this);
  pluses_ = new QCheckBox("Include si plusurile", this);
  pluses_->setObjectName("SiPlusuri");
  zero_ = new QCheckBox("Include si gospodariile fara debite", this);
  zero_->setObjectName("SiZero");
  form->addRow("Localitatea", village_);
  form->addRow("Data calcularii", date_);
  form->addRow(typeLabel_, personType_);
  form->addRow(pluses_);
  form->addRow(zero_);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* show = new QPushButton("Arata Lista", this);
  show->setObjectName("ArataLista");
  auto* cancel = new QPushButton("Renunt", this);
  buttons->addWidget(show);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // The lambda drops the clicked signal's checked argument, and confirm's own result is not needed
  // here because confirm itself accepts or keeps the dialog open.
  connect(show, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  new EnterNavigation(this);
}

// The villages are read before anything is cleared, so a failed read returns with the combo still
// holding its previous items.
bool CollectionListDialog::prepare(bool showPersonType) {
  QStringList villages;
  try {
    villages = collectionListVillages(*context_.database, context_.paths.dataDir);
  } catch (const std::exception& e) {
    context_.interaction->error(windowTitle(), sql::message(e));
    return false;
  }
  village_->clear();
  // The any-village entry goes first and is selected, so every prepare starts from it whatever was
  // chosen before.
  village_->addItem(kAnyVillage);
  village_->addItems(villages);
  village_->setCurrentIndex(0);
  // The date is reset to the context clock's today on each prepare.
  date_->setDate(context_.clock.today());
  // The label and the combo are hidden together. The combo's selection is not reset here, so
  // personType() still returns the last choice even while it is hidden.
  typeLabel_->setVisible(showPersonType);
  personType_->setVisible(showPersonType);
  return true;
}

// exec runs only when prepare succeeded. False covers both a failed village read and a cancelled
// dialog.
bool CollectionListDialog::ask(bool showPersonType) { return prepare(showPersonType) && exec() == QDialog::Accepted; }

bool CollectionListDialog::confirm() {
  // The village text, the chosen date and today are checked together. On a problem the dialog
  // stays open and the user is pointed to the field the problem names.
  if (const auto problem = collectionListProblem(village_->currentText(), date_->date(), context_.clock.today())) {
    context_.interaction->problem(problem->text, problem->field);
    return false;
  }
  accept();
  return true;
}

QString CollectionListDialog::village() const { return village_->currentText(); }
QDate CollectionListDialog::calculationDate() const { return date_->date(); }
QString CollectionListDialog::personType() const { return personType_->currentText(); }
bool CollectionListDialog::includePluses() const { return pluses_->isChecked(); }
bool CollectionListDialog::includeWithoutDebts() const { return zero_->isChecked(); }

}  // namespace dajdor::collect
