/*
 * Asks for the enforcement title behind a garnishment and the garnishee it is sent to, in three
 * line edits. ask() clears the title number, runs the dialog modally and returns what typed()
 * reads, but only when the dialog was accepted. The save button accepts only when
 * garnishmentTitleProblem finds nothing wrong with the typed title; otherwise the problem is shown
 * at its field and the dialog stays open.
 */
#include "enforce/ui/garnishment_title_dialog.h"

#include "session/app_context.h"
#include "widgets/bold_label.h"
#include "widgets/save_cancel_row.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dajdor::enforce {

GarnishmentTitleDialog::GarnishmentTitleDialog(AppContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      number_(new QLineEdit(this)),
      garnishee_(new QLineEdit(this)),
      seat_(new QLineEdit(this)) {
  setObjectName("TAddNrTitlu");
  setWindowTitle("Popriri");
  auto* form = new QFormLayout;
  number_->setObjectName("NrTitlu");
  garnishee_->setObjectName("NumeTert");
  seat_->setObjectName("SediuTert");
  form->addRow("Numarul titlului", number_);
  form->addRow("Denumire tert poprit", garnishee_);
  form->addRow("Sediu social tert poprit", seat_);
  // Because a problem keeps the dialog open, ask() only ever returns a title that passed
  // garnishmentTitleProblem.
  const SaveCancelRow row = layOutEditor(this, boldLabel("Titlu executoriu", 3, this), form, seat_, [this] {
    if (const auto problem = garnishmentTitleProblem(typed())) context_.interaction->problem(problem->text, problem->field);
    else accept();
  });
  row.save->setText("&Continua");
  row.save->setObjectName("Continua");
  resize(460, sizeHint().height());
}

GarnishmentTitle GarnishmentTitleDialog::typed() const {
  return {number_->text(), garnishee_->text(), seat_->text()};
}

std::optional<GarnishmentTitle> GarnishmentTitleDialog::ask() {
  // Only the number is cleared: a dialog asked again still shows the garnishee and seat typed last
  // time.
  number_->clear();
  number_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return typed();
}

}  // namespace dajdor::enforce
