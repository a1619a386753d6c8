/*
 * Shows the lines a summons would hold before it is issued, one grid row per line with its amounts
 * and their total, and the overall total beneath. confirm() fills the grid and runs the dialog
 * modally. "Arata" accepts only when SummonsLinesAccepted agrees to the stored rows, so confirm()
 * returns true only in that case; "Renunt" rejects.
 */
#include "enforce/ui/summons_confirm_dialog.h"

#include "enforce/enforcement_context.h"
#include "widgets/bold_label.h"
#include "widgets/record_grid.h"
#include "widgets/record_grid_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::enforce {

SummonsConfirmDialog::SummonsConfirmDialog(Interaction& interaction, QWidget* parent)
    : QDialog(parent),
      interaction_(interaction),
      grid_(new RecordGrid({{"Denumire restanta"}, {"Document justificativ"}, {"Termen de plata"}, {"Ramasita"},
                            {"Curent"}, {"Accesorii"}, {"Total"}},
                           this)),
      total_(boldLabel({}, 2, this)) {
  setObjectName("TSomConfirm");
  setWindowTitle("Confirmare Somatie - Titlu");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(boldLabel("Sumele incluse in Somatie - Titlu", 3, this), 0, Qt::AlignHCenter);
  grid_->setObjectName("Linii");
  grid_->stretchColumn(0);
  layout->addWidget(grid_);
  total_->setObjectName("Total");
  layout->addWidget(total_, 0, Qt::AlignRight);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* show = plainButton("Arata", "&Arata", this);
  QPushButton* cancel = plainButton("Renunt", "&Renunt", this);
  buttons->addWidget(show);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(show, &QPushButton::clicked, this, [this] {
    // The check runs on rows_, the same rows the grid shows, and may itself talk to the operator
    // through the interaction.
    if (SummonsLinesAccepted(rows_, interaction_)) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(900, 460);
}

void SummonsConfirmDialog::fill(const SummonsRows& rows) {
  // Kept so that the "Arata" check judges exactly the rows that were filled in.
  rows_ = rows;
  QList<QVariantList> records;
  for (const SummonsLine& line : rows.lines)
    records.append({line.GRUPA, line.DOCJUS, documentDate(line.TERMEN), qint64(line.RAMASITA), qint64(line.CURENT),
                    qint64(line.ACCESORII), qint64(line.total())});
  grid_->setRecords(records);
  // The total shown is rows.total as given, not a sum of the grid's cells.
  total_->setText(QStringLiteral("TOTAL : %1 lei.").arg(rows.total));
}

bool SummonsConfirmDialog::confirm(const SummonsRows& rows) {
  fill(rows);
  return exec() == QDialog::Accepted;
}

}  // namespace dajdor::enforce
