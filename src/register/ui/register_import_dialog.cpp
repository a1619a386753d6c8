/*
 * Asks which of land and buildings to take over from the register. Both boxes start ticked and ask
 * never resets them, so one dialog kept between calls shows the ticks as last left. "&Preia" goes
 * through take, which refuses to accept when nothing is ticked.
 */
#include "register/ui/register_import_dialog.h"

#include "widgets/balloon_hint_widget.h"
#include "widgets/bold_label.h"
#include "widgets/enter_navigation.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::reg {
namespace {

QCheckBox* tickedBox(const QString& name, const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(true);
  return box;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // With auto-default off, Enter does not press the focused button, leaving Enter to
  // EnterNavigation.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

RegisterImportDialog::RegisterImportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TRA2010Sel");
  setWindowTitle("Preluare Date RA 2010");
  setModal(true);
  QLabel* header = boldLabel("Alegeti ce vreti sa preluati din RA 2010", 2, this);
  header->setAlignment(Qt::AlignCenter);
  year_ = boldLabel({}, 0, this);
  year_->setObjectName("Anul");
  positions_ = boldLabel({}, 0, this);
  positions_->setObjectName("NrPozitii");
  land_ = tickedBox("Terenuri", "Preia terenurile", this);
  buildings_ = tickedBox("Constructii", "Preia constructiile", this);
  take_ = button("Preia", "&Preia", this);
  QPushButton* cancel = button("Renunt", "&Renunt", this);
  // Connected to take rather than accept, so the check for an empty choice always runs first.
  connect(take_, &QPushButton::clicked, this, &RegisterImportDialog::take);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("Anul preluat din RA 2010:", year_);
  form->addRow("Numar de pozitii de preluat", positions_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(take_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(form);
  layout->addWidget(land_);
  layout->addWidget(buildings_);
  layout->addLayout(buttons);

  auto* enter = new EnterNavigation(this);
  enter->setAfterLast(take_);
}

std::optional<RegisterSelection> RegisterImportDialog::ask(int year, std::int64_t positions) {
  // Only the two labels and the focus are set here; the ticks stay as they were.
  year_->setText(QString::number(year));
  positions_->setText(QString::number(positions));
  land_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return RegisterSelection{land_->isChecked(), buildings_->isChecked()};
}

void RegisterImportDialog::take() {
  if (!land_->isChecked() && !buildings_->isChecked()) {
    // The hint is pointed at the land box and the dialog stays open.
    ShowProblem("Nu ati selectat nimic!", land_);
    return;
  }
  accept();
}

}  // namespace dajdor::reg
