// The rows of a table inspection as an editable grid model: a typed cell is
// written at once (one logged transaction); a value the field refuses is
// reported and the cell keeps what the table holds.
#pragma once

#include <QAbstractTableModel>

namespace dajdor {

class Interaction;
namespace admin {
class TableInspection;
}

class InspectionModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  InspectionModel(Interaction& interaction, QObject* parent = nullptr);

  // The inspection shown (nullptr: none); reads its rows again.
  void show(admin::TableInspection* inspection);
  // Reads the rows again after the view (table, role) changed.
  void reload();
  // Deletes a row; false, with the reason reported, when it could not be deleted.
  bool deleteRow(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  // Runs a write; a refusal is reported. The rows are read again when their
  // number changed (a row left the role's view), else the row is redrawn.
  template <class Write>
  bool write(int row, Write&& write);

  Interaction& interaction_;
  admin::TableInspection* inspection_ = nullptr;
};

}  // namespace dajdor
