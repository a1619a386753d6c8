/*
 * Shows one taxpayer's vehicle details in a grid and edits them through a single reusable
 * VehicleDetailDialog. setTaxpayer stores the taxpayer id and reloads. Each add, change or delete
 * writes through the register functions and then calls reload. reload re-reads details_ from the
 * database, redraws the grid and picks a row to select. details_ and the grid rows are kept in the
 * same order, so a grid row number indexes details_ directly. Database errors are caught and shown
 * under "Detalii Auto". A separate read-only viewer dialog reuses the same grid filling.
 */
#include "register/ui/vehicle_details_widget.h"

#include "register/ui/vehicle_detail_dialog.h"
#include "session/app_context.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "widgets/bold_label.h"
#include "widgets/record_grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dajdor::reg {
// Setting the row count first drops rows left over from a longer earlier list. The seven cells
// follow the column order of both grids' headers, and every cell of a row carries the same
// tooltip.
void showVehicleDetails(QTableWidget* grid, const QList<VehicleDetail>& details) {
  grid->setRowCount(static_cast<int>(details.size()));
  for (int r = 0; r < details.size(); ++r) {
    const VehicleDetail& d = details[r];
    const QStringList cells = {d.fileNumber, d.type, d.make, QString::number(d.capacity),
                               d.chassis,    d.engine, d.observations};
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setToolTip(vehicleDetailHint(d));
      grid->setItem(r, c, item);
    }
  }
}

VehicleDetailsWidget::VehicleDetailsWidget(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName("Caracteristici");
  auto* box = new QGroupBox("Caracteristici", this);
  grid_ = makeRecordGrid("DetGrid", {"Nr. Dosar", "Tip Auto", "Marca", "Capacit", "Serie caroserie", "Serie Motor", "Obs"},
                     box);
  grid_->setMinimumHeight(110);
  QPushButton* add = plainButton("AddDetAuto", "Adauga", box);
  QPushButton* edit = plainButton("EditDetAuto", "Modifica", box);
  QPushButton* remove = plainButton("DelDetAuto", "Sterge", box);
  connect(add, &QPushButton::clicked, this, &VehicleDetailsWidget::enterVehicleDetail);
  connect(edit, &QPushButton::clicked, this, &VehicleDetailsWidget::editVehicleDetail);
  connect(remove, &QPushButton::clicked, this, &VehicleDetailsWidget::removeVehicleDetail);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &VehicleDetailsWidget::editVehicleDetail);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {add, edit, remove}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* inner = new QHBoxLayout(box);
  inner->addWidget(grid_, 1);
  inner->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);
  // Made once and parented to this widget. The same dialog serves both adding and changing.
  dialog_ = new VehicleDetailDialog(*context_.interaction, this);
}

void VehicleDetailsWidget::setTaxpayer(std::int64_t idgos) {
  idgos_ = idgos;
  reload(0);
}

void VehicleDetailsWidget::reload(std::int64_t selectId, bool selectLast) {
  try {
    // An id of 0 or below means no taxpayer, so the list is emptied without a query. A failed read
    // also leaves an empty list, so the grid never shows rows from an earlier taxpayer.
    details_ = idgos_ > 0 ? vehicleDetails(*context_.database, context_.paths.dataDir, idgos_) : QList<VehicleDetail>{};
  } catch (const std::exception& e) {
    details_.clear();
    context_.interaction->error(QStringLiteral("Detalii Auto"), sql::message(e));
  }
  showVehicleDetails(grid_, details_);
  // Row choice: the first row by default, the row whose iddeta equals selectId when one does, or
  // the last row when selectLast is set. Example: with three details and selectId matching the
  // second, row 1 is chosen; with selectLast, row 2. An empty list gives -1 and no selection.
  int row = details_.isEmpty() ? -1 : 0;
  for (int r = 0; r < details_.size(); ++r)
    if (details_[r].iddeta == selectId) row = r;
  if (selectLast) row = static_cast<int>(details_.size()) - 1;
  if (row >= 0) grid_->selectRow(row);
}

// The grid may report -1, or a row beyond details_ after a reload. Both cases become -1, so
// callers index details_ only with a valid row.
int VehicleDetailsWidget::currentRow() const {
  const int row = grid_->currentRow();
  return row >= 0 && row < details_.size() ? row : -1;
}

void VehicleDetailsWidget::enterVehicleDetail() {
  // Without a taxpayer there is nothing to attach a detail to.
  if (idgos_ <= 0) return;
  VehicleDetail detail;
  // The owner id is set before the dialog opens, so it travels with the detail into
  // addVehicleDetail.
  detail.idgos = idgos_;
  if (!dialog_->edit(QStringLiteral("Adauga Detalii"), detail)) return;
  try {
    // The settings file is opened only for the write. The id that addVehicleDetail returns is
    // passed to reload, so the new row is selected.
    SettingsFile settings(sql::tablePath(context_.paths.dataDir, SettingsFile::kFileName));
    reload(addVehicleDetail(*context_.database, context_.paths.dataDir, settings, detail));
  } catch (const std::exception& e) {
    context_.interaction->error(QStringLiteral("Detalii Auto"), sql::message(e));
  }
}

void VehicleDetailsWidget::editVehicleDetail() {
  const int row = currentRow();
  if (row < 0) {
    context_.interaction->problem(QStringLiteral("Nu aveti ce modifica!"), grid_->objectName());
    return;
  }
  // Works on a copy, so a cancelled edit leaves details_ and the grid as they were.
  VehicleDetail detail = details_[row];
  if (!dialog_->edit(QStringLiteral("Modificare date"), detail)) return;
  try {
    modifyVehicleDetail(*context_.database, context_.paths.dataDir, detail);
  } catch (const std::exception& e) {
    context_.interaction->error(QStringLiteral("Detalii Auto"), sql::message(e));
  }
  // Reloads and reselects the edited detail by its id.
  reload(detail.iddeta);
}

void VehicleDetailsWidget::removeVehicleDetail() {
  const int row = currentRow();
  if (row < 0) {
    context_.interaction->problem(QStringLiteral("Nu aveti ce sterge!"), grid_->objectName());
    return;
  }
  // Only an explicit "Da" answer goes on to delete.
  if (context_.interaction->message(QStringLiteral("Stergere detaliu"),
                                    QStringLiteral("Doriti sa stergeti detaliul din tabel?"), Button::Da | Button::Nu,
                                    MessageKind::Confirmation) != Answer::Da)
    return;
  try {
    deleteVehicleDetail(*context_.database, context_.paths.dataDir, details_[row].iddeta);
  } catch (const std::exception& e) {
    context_.interaction->error(QStringLiteral("Detalii Auto"), sql::message(e));
  }
  // After a delete, the selection moves to the last remaining row.
  reload(0, true);
}

// Reads the details once, at construction. The grid is only filled, and "Inchide" closes through
// reject.
VehicleDetailsViewerDialog::VehicleDetailsViewerDialog(AppContext& context, std::int64_t idgos, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TAutoDetF");
  setWindowTitle("Dajdor");
  auto* grid = makeRecordGrid("AutoDetGrid", {"Numar Dosar", "Tip Auto", "Marca", "Capacit. -cmc-", "Serie Caroserie",
                                          "Serie Motor", "Observatii"},
                          this);
  try {
    // On a read error the grid keeps its headers and shows no rows.
    showVehicleDetails(grid, vehicleDetails(*context.database, context.paths.dataDir, idgos));
  } catch (const std::exception& e) {
    context.interaction->error(QStringLiteral("Detalii Auto"), sql::message(e));
  }
  auto* close = plainButton("Inchide", "Inchide", this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(boldLabel(QStringLiteral("Detalii Auto"), 2, this));
  layout->addWidget(grid, 1);
  layout->addLayout(row);
  resize(760, 320);
}

}  // namespace dajdor::reg
