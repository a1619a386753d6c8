/*
 * Builds a modal editor for one budget code. prepareAdd or prepareModify loads a code and a Check
 * callback. store, reached from the save button or from Enter on the last input, copies the three
 * inputs over the loaded code and lets the check refuse or adjust them. Only then does it accept,
 * and the caller reads the result through code() after exec returns Accepted.
 */
#include "admin/ui/budget_code_editor_dialog.h"

#include "widgets/enter_navigation.h"
#include "widgets/save_cancel_row.h"
#include "widgets/bold_label.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::admin {

BudgetCodeEditorDialog::BudgetCodeEditorDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TFAddCODCL");
  setWindowTitle("Cod clasificare");
  title_ = boldLabel({}, 2, this);
  title_->setObjectName("TitleLabel");

  // Caps each input at width characters and makes it at least as wide as that many 'N's in the
  // current font.
  const auto lineEdit = [this](const QString& name, int width) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(width);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(width, 'N')));
    return edit;
  };
  name_ = lineEdit(kGroupNameField, kGroupNameWidth);
  // Replaces the name's minimum width with the width of 40 'N's, whatever kGroupNameWidth is.
  name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QString(40, 'N')));
  natural_ = lineEdit(kNaturalAccountField, kAccountWidth);
  // Each keystroke in the natural account overwrites the whole legal account with it. textEdited
  // is not raised by setText, so prepare can load two different accounts without one copying over
  // the other.
  legal_ = lineEdit(kLegalAccountField, kAccountWidth);
  // Most groups pay into the same account for both kinds of payer.
  connect(natural_, &QLineEdit::textEdited, legal_, &QLineEdit::setText);

  auto* form = new QFormLayout;
  form->addRow("Denumirea creantei", name_);
  form->addRow("Cont P.Fizica", natural_);
  form->addRow("Cont P.Juridica", legal_);

  const SaveCancelRow buttons = makeSaveCancelRow(this, [this] { store(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(form);
  layout->addLayout(buttons.layout);

  auto* enter = new EnterNavigation(this);
  enter->setFinalAction(legal_, [this] { store(); });
}

void BudgetCodeEditorDialog::prepare(const QString& title, const BudgetCode& code,
                                     bool nameEditable, Check check) {
  title_->setText(title);
  // Keeping the whole code means fields not shown here, such as its id, reach store unchanged.
  code_ = code;
  check_ = std::move(check);
  name_->setText(code.group);
  name_->setReadOnly(!nameEditable);
  natural_->setText(code.naturalAccount);
  legal_->setText(code.legalAccount);
  (nameEditable ? name_ : natural_)->setFocus();
}

void BudgetCodeEditorDialog::prepareAdd(Check check) {
  prepare("Adaugare creanta", BudgetCode{}, true, std::move(check));
}

void BudgetCodeEditorDialog::prepareModify(const BudgetCode& code, Check check) {
  prepare("Modificare creanta", code, false, std::move(check));
}

void BudgetCodeEditorDialog::store() {
  // Works on a copy, so a refused check leaves code_ as loaded. The check takes the copy by
  // reference and may change it before it is kept. Without a check the typed values are accepted
  // as they stand.
  BudgetCode typed = code_;
  typed.group = name_->text();
  typed.naturalAccount = natural_->text();
  typed.legalAccount = legal_->text();
  if (check_ && !check_(typed)) return;
  code_ = typed;
  accept();
}

}  // namespace dajdor::admin
