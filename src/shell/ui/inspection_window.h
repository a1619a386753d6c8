// "Verificare baze": the administrator's view of the debts and balances tables,
// edited in place, narrowed to one role, with the roles holding a row twice
// listed below. Every change is written at once and logged.
#pragma once

#include "admin/table_inspection.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dajdor {

struct AppContext;
class InspectionModel;
class ResultSetModel;

class InspectionWindow : public QDialog {
  Q_OBJECT
 public:
  explicit InspectionWindow(AppContext& context, QWidget* parent = nullptr);
  ~InspectionWindow() override;

  // OpenInspection: the explanation cleared, the window shown modally, the
  // table closed afterwards.
  void openInspection();

  // "Baza Datorii" / "Baza Solduri".
  void showTable(admin::InspectedTable table);
  // "Dubluri Datorii" / "Dubluri Solduri".
  void showDuplicates(admin::InspectedTable table);
  // Delete on the upper grid: the selected row, after a DA.
  void deleteSelectedRow();

  QTableView* tableGrid() const { return table_; }
  QTableView* duplicatesGrid() const { return duplicates_; }
  QLineEdit* roleInput() const { return role_; }
  QLabel* explanation() const { return explanation_; }
  QPushButton* button(const QString& name) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool ensureInspection();
  void filterByRole();

  AppContext& context_;
  std::unique_ptr<admin::TableInspection> inspection_;
  InspectionModel* model_;
  ResultSetModel* duplicateRoles_;
  QTableView* table_;
  QTableView* duplicates_;
  QLineEdit* role_;
  QLabel* explanation_;
};

}  // namespace dajdor
