/*
 * Asks which data the new year takes over. The constructor builds a title, three check boxes and a
 * confirm or cancel row. ask rechecks every box, waits for the dialog, and turns the arrears and
 * fees boxes into TakeoverOptions. The pages box is not read.
 */
#include "newyear/ui/import_select_dialog.h"

#include "widgets/bold_label.h"
#include "widgets/save_cancel_row.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::newyear {
namespace {

QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

ImportSelectDialog::ImportSelectDialog(int previousYear, QWidget* parent) : QDialog(parent) {
  setObjectName("TImportSelect");
  setWindowTitle("Initializare An Nou");
  setModal(true);
  // The 3 passed to boldLabel is used as it stands.
  QLabel* title = boldLabel(QStringLiteral("Alegeti datele de preluat din %1").arg(previousYear), 3, this);
  title->setAlignment(Qt::AlignCenter);
  pages_ = checkBox("Matricola", "Preia Matricola actualizata de anul trecut", this);
  arrears_ = checkBox("Ramasite", "Preia lista de ramasite calculata la 1.ian.a.c.", this);
  fees_ = checkBox("TaxeRestante", "Preia taxele restante din anul trecut", this);
  // Only the confirm button's callback accepts the dialog. Any other close makes exec return
  // something other than Accepted.
  const SaveCancelRow buttons = makeConfirmCancelRow(this, "&Am ales", "AmAles", [this] { accept(); });
  choose_ = buttons.save;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  for (QCheckBox* box : {pages_, arrears_, fees_}) layout->addWidget(box);
  layout->addSpacing(8);
  layout->addLayout(buttons.layout);
}

std::optional<TakeoverOptions> ImportSelectDialog::ask() {
  // Earlier choices are not kept: every box starts checked each time ask runs.
  for (QCheckBox* box : {pages_, arrears_, fees_}) box->setChecked(true);
  choose_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  // The field order of TakeoverOptions, arrears then fees, matches the order of these two
  // arguments.
  return TakeoverOptions{arrears_->isChecked(), fees_->isChecked()};
}

}  // namespace dajdor::newyear
