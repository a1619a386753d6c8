/*
 * A table model over an `admin::TableInspection` it only points to; a null inspection shows an
 * empty table. Cells and headers are read straight from the inspection. Edits and row deletions go
 * through `write`. It reports any exception through the interaction. On success it either resets
 * the model or signals one changed row.
 */
#include "shell/ui/inspection_model.h"

#include "admin/table_inspection.h"
#include "store/interaction.h"
#include "store/sql_helpers.h"

namespace dajdor {

InspectionModel::InspectionModel(Interaction& interaction, QObject* parent)
    : QAbstractTableModel(parent), interaction_(interaction) {}

// The pointer is swapped inside a reset, so views drop every row and column of the previous table.
void InspectionModel::show(admin::TableInspection* inspection) {
  beginResetModel();
  inspection_ = inspection;
  endResetModel();
}

void InspectionModel::reload() {
  // A reset with no change makes views read all rows, columns and headers again.
  beginResetModel();
  endResetModel();
}

int InspectionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !inspection_ ? 0 : inspection_->rowCount();
}

int InspectionModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !inspection_ ? 0 : int(inspection_->fieldNames().size());
}

QVariant InspectionModel::data(const QModelIndex& index, int role) const {
  if (!inspection_ || !index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return inspection_->text(index.row(), index.column());
  if (role == Qt::TextAlignmentRole && inspection_->isNumeric(index.column()))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant InspectionModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || !inspection_) return {};
  // Rows are numbered from 1 in the vertical header: row 0 shows 1.
  if (orientation == Qt::Vertical) return section + 1;
  return inspection_->fieldNames().value(section);
}

Qt::ItemFlags InspectionModel::flags(const QModelIndex& index) const {
  // Every valid cell is editable; the inspection itself decides what `setText` accepts.
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

template <class Write>
bool InspectionModel::write(int row, Write&& write) {
  // The row count is taken before the write. Deleting row 4 of 10 leaves 9 rows, so the model is
  // reset, since `dataChanged` cannot describe a removed row. An edit that leaves 10 rows signals
  // only that row, from column 0 to the last column.
  const int rowsBefore = rowCount();
  try {
    write(*inspection_);
  } catch (const std::exception& e) {
    // On failure no change is signalled and false is returned, so the view keeps its old value.
    interaction_.error(QStringLiteral("Verificare baze"), sql::message(e));
    return false;
  }
  if (rowCount() != rowsBefore) {
    reload();
  } else {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
  return true;
}

bool InspectionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!inspection_ || !index.isValid() || role != Qt::EditRole) return false;
  return write(index.row(), [&](admin::TableInspection& inspection) {
    inspection.setText(index.row(), index.column(), value.toString());
  });
}

bool InspectionModel::deleteRow(int row) {
  if (!inspection_) return false;
  return write(row, [row](admin::TableInspection& inspection) { inspection.remove(row); });
}

}  // namespace dajdor
