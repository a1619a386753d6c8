#include "newyear/ui/import_select_dialog.h"

#include "widgets/bold_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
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

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

ImportSelectDialog::ImportSelectDialog(int previousYear, QWidget* parent) : QDialog(parent) {
  setObjectName("TImportSelect");
  setWindowTitle("Initializare An Nou");
  setModal(true);
  QLabel* title = boldLabel(QStringLiteral("Alegeti datele de preluat din %1").arg(previousYear), 3, this);
  title->setAlignment(Qt::AlignCenter);
  pages_ = checkBox("Matricola", "Preia Matricola actualizata de anul trecut", this);
  arrears_ = checkBox("Ramasite", "Preia lista de ramasite calculata la 1.ian.a.c.", this);
  fees_ = checkBox("TaxeRestante", "Preia taxele restante din anul trecut", this);
  choose_ = button("AmAles", "&Am ales", this);
  auto* cancel = button("Renunt", "&Renunt", this);
  connect(choose_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(choose_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  for (QCheckBox* box : {pages_, arrears_, fees_}) layout->addWidget(box);
  layout->addSpacing(8);
  layout->addLayout(buttons);
}

std::optional<TakeoverOptions> ImportSelectDialog::ask() {
  for (QCheckBox* box : {pages_, arrears_, fees_}) box->setChecked(true);
  choose_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return TakeoverOptions{arrears_->isChecked(), fees_->isChecked()};
}

}  // namespace dajdor::newyear
