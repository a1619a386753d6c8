/*
 * Edits one cash movement in a modal dialog whose inputs map one to one onto Movement: document
 * text, operation kind, amount and day. ask() reloads the document choices and the initial
 * movement each time it is shown, so the same dialog serves both adding and changing. save()
 * accepts the dialog only when checkMovement passes the typed movement. ask() returns movement()
 * only when exec() reports the dialog was accepted.
 */
#include "cash/ui/cash_movement_dialog.h"

#include "widgets/bold_label.h"
#include "widgets/date_time_typing.h"
#include "widgets/numeric_edit_widget.h"
#include "widgets/save_cancel_row.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dajdor::cash {
namespace {

const QString kReceipt = QStringLiteral("INCASARE");
const QString kPayment = QStringLiteral("PLATA");

}  // namespace

CashMovementDialog::CashMovementDialog(Interaction& interaction, QWidget* parent)
    : QDialog(parent), interaction_(interaction) {
  setObjectName("TFAddOper");
  setWindowTitle("Dajdor");
  setModal(true);
  title_ = boldLabel(QString(), 3, this);
  title_->setObjectName("Titlu");
  title_->setAlignment(Qt::AlignCenter);

  document_ = new QComboBox(this);
  document_->setObjectName(kDocumentField);
  document_->setEditable(true);
  // NoInsert keeps a typed document as edit text without adding it to the choice list.
  document_->setInsertPolicy(QComboBox::NoInsert);
  document_->lineEdit()->setMaxLength(kDocumentLength);
  document_->setMinimumWidth(document_->fontMetrics().averageCharWidth() * 44);
  kind_ = new QComboBox(this);
  kind_->setObjectName("TipOper");
  kind_->addItems({kReceipt, kPayment});
  amount_ = new NumericEdit(NumericEdit::Kind::Whole, 6, this);
  amount_->setObjectName(kAmountField);
  day_ = new QDateEdit(this);
  day_->setObjectName(kDayField);
  day_->setDisplayFormat("dd.MM.yyyy");
  day_->setCalendarPopup(true);
  letDigitsOverwriteSections(day_);

  auto* form = new QFormLayout;
  form->addRow("Document justificativ", document_);
  form->addRow("Tipul operatiunii", kind_);
  form->addRow("Suma (lei)", amount_);
  form->addRow("din data", day_);
  // Enter walks the inputs and, on the amount, stores.
  save_ = layOutEditor(this, title_, form, amount_, [this] { save(); }).save;
}

std::optional<Movement> CashMovementDialog::ask(const QString& title, const Movement& initial,
                                                const QStringList& documents) {
  title_->setText(title);
  // Cleared first so choices from an earlier ask() do not pile up.
  document_->clear();
  document_->addItems(documents);
  setMovement(initial);
  document_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return movement();
}

void CashMovementDialog::setMovement(const Movement& movement) {
  // Sets the edit text after the list is filled, so the movement's own document shows even when it
  // is not one of the choices.
  document_->setEditText(movement.document);
  kind_->setCurrentText(movement.payment ? kPayment : kReceipt);
  amount_->setNumberText(QString::number(movement.amount));
  day_->setDate(movement.day);
}

Movement CashMovementDialog::movement() const {
  // Amount text that does not parse becomes 0, which is toLongLong's failure value.
  return {day_->date(), document_->currentText(), kind_->currentText() == kPayment,
          amount_->numberText().toLongLong()};
}

void CashMovementDialog::save() {
  Movement typed = movement();
  // On a failed check the dialog stays open for correction.
  if (checkMovement(typed, interaction_)) accept();
}

}  // namespace dajdor::cash
