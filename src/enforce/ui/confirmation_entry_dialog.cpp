/*
 * Records a received-debt confirmation. Choosing a village fills the taxpayer combo, the other
 * fields collect amounts, dates, classification and addressee, and "Am ales" turns them into a
 * ConfirmationEntry stored through AddConfirmation. The next confirmation number is read from the
 * enforcement context into a label. The tool button opens a small dialog that sets that number,
 * then the label is read again. Database errors are told and leave the affected list empty; they
 * do not close the dialog.
 */
#include "enforce/ui/confirmation_entry_dialog.h"

#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "widgets/bold_label.h"
#include "widgets/date_time_typing.h"
#include "widgets/numeric_edit_widget.h"
#include "widgets/save_cancel_row.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <variant>

namespace dajdor::enforce {
namespace {

// Whole-number edits start at "0", so an untouched field converts to 0 in entry().
NumericEdit* wholeNumber(const char* name, int digits, QWidget* parent) {
  auto* edit = new NumericEdit(NumericEdit::Kind::Whole, digits, parent);
  edit->setObjectName(name);
  edit->setNumberText("0");
  return edit;
}

QLineEdit* text(const char* name, int length, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(length);
  return edit;
}

}  // namespace

// This is a member so it can take its initial date from the app clock through context_. It is
// called from the initializer list, and context_ is declared, hence initialized, before every
// widget member.
QDateEdit* ConfirmationEntryDialog::dateEdit(const char* name) {
  auto* edit = new QDateEdit(context_.clock.today(), this);
  edit->setObjectName(name);
  edit->setDisplayFormat("dd.MM.yyyy");
  edit->setCalendarPopup(true);
  letDigitsOverwriteSections(edit);
  return edit;
}

ConfirmationEntryDialog::ConfirmationEntryDialog(AppContext& context, EnforcementContext& enforcement,
                                                 const QString& title, QWidget* parent)
    : QDialog(parent),
      context_(context),
      enforcement_(enforcement),
      village_(new QComboBox(this)),
      taxpayer_(new QComboBox(this)),
      number_(new QLabel(this)),
      amount_(wholeNumber("Suma", 6, this)),
      date_(dateEdit("DataConf")),
      bordereau_(wholeNumber("BordNr", 10, this)),
      bordereauDate_(dateEdit("BordData")),
      classification_(new QComboBox(this)),
      addressee_(text("NumeDest", 40, this)),
      addresseeLocality_(text("LocDest", 40, this)),
      addresseeAddress_(text("AdrDest", 80, this)),
      letter_(wholeNumber("AdrNr", 10, this)),
      letterDate_(dateEdit("AdrData")) {
  setObjectName("TAlegeROLF");
  setWindowTitle(title);
  village_->setObjectName("SatulX");
  taxpayer_->setObjectName("TitularX");
  classification_->setObjectName("CodCLX");
  number_->setObjectName("NrConf");
  number_->setMinimumWidth(90);
  // A read failure is told, but the dialog is still built, with no villages or classifications to
  // choose from.
  try {
    village_->addItems(taxpayerVillages(*context_.database, context_.paths.dataDir));
    classifications_ = classificationItems(*context_.database, context_.paths.dataDir);
  } catch (const std::exception& e) {
    context_.interaction->error(title, sql::message(e));
  }
  // No village is preselected, so the taxpayer list stays empty until the user picks one. The
  // signal is connected only after the combo is filled, so filling it does not run fillTaxpayers.
  village_->setCurrentIndex(-1);
  for (const ClassificationItem& item : classifications_) classification_->addItem(item.text);
  connect(village_, &QComboBox::currentTextChanged, this, &ConfirmationEntryDialog::fillTaxpayers);

  auto* form = new QFormLayout;
  form->addRow("Localitatea", village_);
  form->addRow("Titular", taxpayer_);
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(number_);
  auto* renumber = new QToolButton(this);
  renumber->setObjectName("StabilesteNumar");
  renumber->setText("...");
  renumber->setToolTip("Modifica numarul Confirmarii.");
  numberRow->addWidget(renumber);
  numberRow->addStretch();
  form->addRow("Confirmare nr.", numberRow);
  form->addRow("Suma", amount_);
  form->addRow("din data", date_);
  form->addRow("Borderou nr.", bordereau_);
  form->addRow("din data ", bordereauDate_);
  form->addRow("Cod clasificare", classification_);
  form->addRow("Nume destinatar", addressee_);
  form->addRow("Localitate destinatar", addresseeLocality_);
  form->addRow("Adresa destinatar", addresseeAddress_);
  form->addRow("Adresa inaintata Nr.", letter_);
  form->addRow("din data  ", letterDate_);
  // The dialog closes only when store succeeds; a refused input keeps it open for correction.
  const SaveCancelRow row = layOutEditor(this, boldLabel("Alegeti un ROL", 3, this), form, letterDate_, [this] {
    if (store()) accept();
  });
  row.save->setText("&Am ales");
  // Once a new number has been stored, the label is read again from the enforcement context.
  connect(renumber, &QToolButton::clicked, this, [this] {
    if (setNextNumberIn(context_, enforcement_, this)) showNextNumber();
  });
  showNextNumber();
  resize(520, 457);
}

void ConfirmationEntryDialog::fillTaxpayers() {
  taxpayer_->clear();
  // The dialog is disabled while the query runs and enabled again even after a failure.
  setEnabled(false);
  try {
    choices_ = taxpayersOf(*context_.database, context_.paths.dataDir, village_->currentText());
  } catch (const std::exception& e) {
    choices_.clear();
    context_.interaction->error(windowTitle(), sql::message(e));
  }
  for (const TaxpayerChoice& c : choices_) taxpayer_->addItem(c.NUMER);
  // No taxpayer is preselected, so entry() leaves the role empty until one is chosen.
  taxpayer_->setCurrentIndex(-1);
  setEnabled(true);
}

void ConfirmationEntryDialog::showNextNumber() {
  try {
    number_->setText(QString::number(nextConfirmationNumber(enforcement_)));
  } catch (const std::exception& e) {
    context_.interaction->error(windowTitle(), sql::message(e));
  }
}

ConfirmationEntry ConfirmationEntryDialog::entry() const {
  ConfirmationEntry e;
  e.village = village_->currentText();
  const int chosen = taxpayer_->currentIndex();
  // The combo index is mapped back through choices_, whose order matches the combo items. An index
  // of -1 or one out of range leaves the role at its default.
  if (chosen >= 0 && chosen < choices_.size()) e.role = choices_[chosen].ROL;
  // toLongLong yields 0 for empty or non-numeric text.
  e.amount = amount_->numberText().toLongLong();
  e.date = date_->date();
  e.bordereauNumber = bordereau_->numberText().toLongLong();
  e.bordereauDate = bordereauDate_->date();
  e.classification = classificationOf(classification_->currentText());
  e.addresseeName = addressee_->text();
  e.addresseeLocality = addresseeLocality_->text();
  e.addresseeAddress = addresseeAddress_->text();
  e.letterNumber = letter_->numberText().toLongLong();
  e.letterDate = letterDate_->date();
  return e;
}

bool ConfirmationEntryDialog::store() {
  try {
    const auto added = AddConfirmation(enforcement_, entry(), *context_.interaction);
    // A refusal carries the offending field, so the interaction can point the user to it; only
    // exceptions are told as errors.
    if (const auto* refused = std::get_if<collect::Problem>(&added)) {
      context_.interaction->problem(refused->text, refused->field);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    context_.interaction->error(windowTitle(), sql::message(e));
    return false;
  }
}

// A standalone dialog prefilled with the current next number. If that number cannot be read, the
// error is told and no dialog is shown. It returns true only when SetNextConfirmationNumber
// accepted the typed value.
bool setNextNumberIn(AppContext& context, EnforcementContext& enforcement, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName("TConFRSet");
  dialog.setWindowTitle("Stabileste numarul Confirmarii");
  NumericEdit* number = wholeNumber("Numar", 10, &dialog);
  try {
    number->setNumberText(QString::number(nextConfirmationNumber(enforcement)));
  } catch (const std::exception& e) {
    context.interaction->error(dialog.windowTitle(), sql::message(e));
    return false;
  }
  auto* form = new QFormLayout;
  form->addRow("Numarul Confirmarii\nde primire a debitelor", number);
  layOutEditor(&dialog, boldLabel("Numarul Confirmarii", 2, &dialog), form, number, [&] {
    try {
      // A returned problem keeps the dialog open on the refused field; an exception is told and
      // also keeps it open.
      if (const auto problem = SetNextConfirmationNumber(enforcement, number->numberText().toLongLong()))
        context.interaction->problem(problem->text, problem->field);
      else
        dialog.accept();
    } catch (const std::exception& e) {
      context.interaction->error(dialog.windowTitle(), sql::message(e));
    }
  });
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace dajdor::enforce
