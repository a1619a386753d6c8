/*
 * Lists the tax groups with their two budget accounts, read from the database in the order held in
 * order_. codes_ and the grid rows share indices, and selected() maps the current row back to a
 * code. add and modify open the shared editor with a check that runs checkBudgetCode. After a
 * confirmed close they write the change and reload, reselecting the affected group by id. Clicking
 * a header changes order_ and reloads.
 */
#include "admin/ui/budget_codes_window.h"

#include "admin/ui/budget_code_editor_dialog.h"
#include "admin/report_errors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dajdor::admin {
namespace {

// Sort field of each grid column, in header order; a clicked section index picks from it.
const QStringList kColumnFields = {"GRUPA", "CODCLF", "CODCLJ"};

}  // namespace

BudgetCodesWindow::BudgetCodesWindow(engine::Database& database, SettingsFile& settings,
                                     Interaction& interaction, QWidget* parent)
    : QDialog(parent), database_(database), settings_(settings), interaction_(interaction) {
  setObjectName("TFClasificare");
  setWindowTitle("Nomenclator Coduri clasificare bugetara");
  resize(760, 480);

  // Three columns, matching kColumnFields and the items reload puts in each row.
  grid_ = new QTableWidget(0, 3, this);
  grid_->setObjectName("Grid");
  grid_->setHorizontalHeaderLabels(
      {"Denumirea creantei", "Cod persoane fizice", "Cod persoane juridice"});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  grid_->horizontalHeader()->setSectionsClickable(true);
  // Lets eventFilter turn Enter on the grid into modify.
  grid_->installEventFilter(this);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &BudgetCodesWindow::sortByColumn);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { modify(); });

  const auto button = [this](const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* addButton = button("&Adauga", "AddButton");
  QPushButton* modifyButton = button("&Modifica", "ModifyButton");
  QPushButton* deleteButton = button("&Sterge", "DeleteButton");
  QPushButton* closeButton = button("&Inchide", "CloseButton");
  connect(addButton, &QPushButton::clicked, this, &BudgetCodesWindow::add);
  connect(modifyButton, &QPushButton::clicked, this, &BudgetCodesWindow::modify);
  connect(deleteButton, &QPushButton::clicked, this, &BudgetCodesWindow::remove);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {addButton, modifyButton, deleteButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  auto* status = new QLabel("ESC - Iesire", this);
  status->setObjectName("StatusLabel");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  layout->addWidget(status);

  editor_ = new BudgetCodeEditorDialog(this);
}

int BudgetCodesWindow::showList() {
  // Each opening starts again from the default order, dropping a sort chosen earlier.
  order_ = kDefaultBudgetOrder;
  reload();
  grid_->setFocus();
  return exec();
}

std::optional<BudgetCode> BudgetCodesWindow::selected() const {
  // currentRow is -1 with no selection.
  const int row = grid_->currentRow();
  if (row < 0 || row >= codes_.size()) return std::nullopt;
  return codes_[row];
}

void BudgetCodesWindow::reload(std::optional<std::int64_t> id) {
  // With no id given, the group now selected stays selected, which is how a sort keeps the user's
  // row.
  if (!id) {
    if (const auto current = selected()) id = current->id;
  }
  const int previousRow = grid_->currentRow();
  QList<BudgetCode> codes;
  // If the listing does not complete, codes_ and the grid stay as they were.
  if (!reportErrors(interaction_, "Coduri clasificare",
                    [&] { codes = listBudgetCodes(database_, order_); }))
    return;
  codes_ = codes;
  grid_->setRowCount(codes_.size());
  int selectRow = -1;
  for (int row = 0; row < codes_.size(); ++row) {
    const BudgetCode& c = codes_[row];
    grid_->setItem(row, 0, new QTableWidgetItem(c.group));
    grid_->setItem(row, 1, new QTableWidgetItem(c.naturalAccount));
    grid_->setItem(row, 2, new QTableWidgetItem(c.legalAccount));
    if (id && c.id == *id) selectRow = row;
  }
  // When the wanted group is gone, the same row index is kept, clamped to the list. Deleting the
  // last of five rows (index 4) leaves four and selects index 3. An empty list gives -1, clearing
  // the current cell.
  if (selectRow < 0 && !codes_.isEmpty())
    selectRow = std::clamp(previousRow, 0, static_cast<int>(codes_.size()) - 1);
  grid_->setCurrentCell(selectRow, selectRow < 0 ? -1 : 0);
}

void BudgetCodesWindow::sortByColumn(int column) {
  if (column < 0 || column >= kColumnFields.size()) return;
  order_ = kColumnFields[column];
  reload();
}

void BudgetCodesWindow::add() {
  // The check runs from the editor's store; returning false keeps the editor open. If
  // checkBudgetCode does not complete, ok stays false.
  editor_->prepareAdd([this](BudgetCode& code) {
    bool ok = false;
    reportErrors(interaction_, "Adaugare creanta",
                 [&] { ok = checkBudgetCode(database_, code, false, interaction_); });
    return ok;
  });
  if (editor_->exec() != QDialog::Accepted) return;
  // The new group's id comes back from addBudgetCode so reload can select it. If adding does not
  // complete, the list is not re-read.
  std::int64_t id = 0;
  if (reportErrors(interaction_, "Adaugare creanta",
                   [&] { id = addBudgetCode(database_, settings_, editor_->code()); }))
    reload(id);
}

void BudgetCodesWindow::modify() {
  // The unmodified code is kept so modifyBudgetCode gets both old and new values and reload can
  // reselect it by id.
  const auto before = selected();
  if (!before) {
    interaction_.problem("Nu aveti ce modifica!", grid_->objectName());
    return;
  }
  editor_->prepareModify(*before, [this](BudgetCode& code) {
    bool ok = false;
    reportErrors(interaction_, "Modificare creanta",
                 [&] { ok = checkBudgetCode(database_, code, true, interaction_); });
    return ok;
  });
  if (editor_->exec() != QDialog::Accepted) return;
  reportErrors(interaction_, "Modificare creanta",
               [&] { modifyBudgetCode(database_, *before, editor_->code()); });
  // Re-reads even when the change did not complete, so the grid shows what the database holds.
  reload(before->id);
}

void BudgetCodesWindow::remove() {
  const auto code = selected();
  if (!code) {
    interaction_.problem("Nu aveti ce sterge!", grid_->objectName());
    return;
  }
  reportErrors(interaction_, "Stergere creanta",
               [&] { deleteBudgetCode(database_, *code, interaction_); });
  // With no id the deleted group is not found, so the row-index fallback in reload selects a
  // neighbouring row.
  reload();
}

bool BudgetCodesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and Enter on the grid open the selected group for modifying and are consumed; every
    // other event goes to QDialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      modify();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace dajdor::admin
