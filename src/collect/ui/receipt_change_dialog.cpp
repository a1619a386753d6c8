/*
 * Edits a stored document's date, series and number in a modal dialog, and lets a caller-supplied
 * check decide whether the dialog may close. ask fills the three fields from the current
 * numbering, keeps the apply callback only while its exec loop runs, and returns whether the
 * dialog was accepted. confirm is reached from the Modifica button or from Enter on the number
 * field. It runs the callback on numbering(); a returned problem is reported and the dialog stays
 * open, otherwise the dialog accepts.
 */
#include "collect/ui/receipt_change_dialog.h"

#include "collect/ui/command_button_widget.h"
#include "collect/problem_report.h"
#include "collect/receipt_history.h"
#include "widgets/date_time_typing.h"
#include "widgets/enter_navigation.h"
#include "widgets/numeric_edit_widget.h"
#include "widgets/upper_case_input.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::collect {

ReceiptChangeDialog::ReceiptChangeDialog(Interaction& interaction, QWidget* parent)
    : QDialog(parent), interaction_(interaction) {
  setObjectName("TFModiChit");
  setWindowTitle("Modificare");
  setModal(true);
  date_ = new QDateEdit(this);
  date_->setObjectName(kModifyDateField);
  date_->setDisplayFormat("dd.MM.yyyy");
  date_->setCalendarPopup(true);
  letDigitsOverwriteSections(date_);
  series_ = new QLineEdit(this);
  series_->setObjectName(kModifySeriesField);
  // The series takes at most 10 characters and is kept upper case, so a series read back from
  // numbering() is in that form.
  series_->setMaxLength(10);
  keepUpperCase(series_);
  number_ = new NumericEdit(NumericEdit::Kind::Whole, 10, this);
  number_->setObjectName(kModifyNumberField);
  auto* form = new QFormLayout;
  form->addRow("Din data de", date_);
  form->addRow("Seria", series_);
  form->addRow("Numarul", number_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* change = commandButton("Modifica", "Modifica", buttons, this);
  QPushButton* close = commandButton("Inchide", "Inchide", buttons, this);
  connect(change, &QPushButton::clicked, this, [this] { confirm(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  auto* enter = new EnterNavigation(this);
  // Enter on the number field runs the same confirm as the button, so the check cannot be skipped
  // from the keyboard.
  enter->setFinalAction(number_, [this] { confirm(); });
}

bool ReceiptChangeDialog::ask(const DocumentNumbering& current, Apply apply) {
  // The callback must be set before exec, because confirm reads it during the loop. Clearing it
  // afterwards means a confirm outside ask accepts without any check.
  apply_ = std::move(apply);
  date_->setDate(current.date);
  // Trimmed here and again in numbering(), so padding around a stored series is neither shown nor
  // sent back.
  series_->setText(current.series.trimmed());
  number_->setText(current.number);
  date_->setFocus();
  const bool changed = exec() == QDialog::Accepted;
  apply_ = nullptr;
  return changed;
}

DocumentNumbering ReceiptChangeDialog::numbering() const {
  // The number goes out as the typed text; any conversion or range check is left to the callback.
  return {date_->date(), series_->text().trimmed(), number_->text()};
}

bool ReceiptChangeDialog::confirm() {
  if (apply_) {
    if (const auto problem = apply_(numbering())) {
      report(interaction_, *problem);
      return false;
    }
  }
  accept();
  return true;
}

}  // namespace dajdor::collect
