/*
 * The dialog places an editable grid over an InspectionModel, with a read-only grid of duplicate
 * roles and an explanation panel below it; the buttons pick which table or which duplicate list is
 * shown. The TableInspection is created by ensureInspection on the first table button and
 * destroyed when the modal run of openInspection ends. Between those points the model holds a raw
 * pointer to it, so every path that reopens or drops the inspection first detaches the model with
 * show(nullptr). Typing in the role box narrows the open table, and Delete on the upper grid asks
 * before the model removes a row.
 */
#include "shell/ui/inspection_window.h"

#include "session/app_context.h"
#include "shell/result_set_model.h"
#include "shell/ui/inspection_model.h"
#include "store/sql_helpers.h"
#include "widgets/enter_navigation.h"
#include "widgets/record_grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace dajdor {
namespace {

const QString kTitle = QStringLiteral("Verificare baze");

// Setup shared by both grids: one selected cell at a time, rows as tall as the font plus 6 pixels
// so they follow the font size, and columns the user can resize. Each caller adds its own edit
// triggers.
QTableView* makeGrid(const QString& name, QAbstractItemModel* model, QWidget* parent) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  grid->setModel(model);
  grid->setAlternatingRowColors(true);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  return grid;
}

}  // namespace

InspectionWindow::InspectionWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("TFVerificari");
  setWindowTitle(kTitle);
  setModal(true);
  resize(1000, 640);

  model_ = new InspectionModel(*context_.interaction, this);
  table_ = makeGrid("GridBaza", model_, this);
  // With AnyKeyPressed, typing on a cell starts editing it at once, and the model writes every
  // accepted edit immediately, so there is no separate save step.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  duplicateRoles_ = new ResultSetModel({{"ROL", "ROL"}, {"NR", "Numar randuri"}}, this);
  duplicates_ = makeGrid("GridDubluri", duplicateRoles_, this);
  // The duplicate list is never edited; only showDuplicates fills it.
  duplicates_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  duplicates_->setSelectionBehavior(QAbstractItemView::SelectRows);
  duplicates_->horizontalHeader()->setStretchLastSection(true);
  duplicates_->setMaximumWidth(320);

  role_ = new QLineEdit(this);
  role_->setObjectName("ROL");
  // Input is limited to 9 characters. Every change of text, typed or set in code, calls
  // filterByRole.
  role_->setMaxLength(9);
  role_->setFixedWidth(110);
  connect(role_, &QLineEdit::textChanged, this, &InspectionWindow::filterByRole);

  auto* debts = plainButton("Baza Datorii", "Baza Datorii", this);
  auto* balances = plainButton("Baza Solduri", "Baza Solduri", this);
  auto* duplicateDebts = plainButton("Dubluri Datorii", "Dubluri Datorii", this);
  auto* duplicateBalances = plainButton("Dubluri Solduri", "Dubluri Solduri", this);
  auto* close = plainButton("Inchide", "Inchide", this);
  connect(debts, &QPushButton::clicked, this, [this] { showTable(admin::InspectedTable::Datorii); });
  connect(balances, &QPushButton::clicked, this, [this] { showTable(admin::InspectedTable::SoldCalc); });
  connect(duplicateDebts, &QPushButton::clicked, this,
          [this] { showDuplicates(admin::InspectedTable::Datorii); });
  connect(duplicateBalances, &QPushButton::clicked, this,
          [this] { showDuplicates(admin::InspectedTable::SoldCalc); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  // As a widget shortcut, Delete acts only while the upper grid itself has the focus. It does
  // nothing in the role box, in the duplicate grid, or inside an open cell editor, where Delete
  // edits the text.
  auto* deleteKey = new QShortcut(QKeySequence::Delete, table_);
  deleteKey->setContext(Qt::WidgetShortcut);
  connect(deleteKey, &QShortcut::activated, this, &InspectionWindow::deleteSelectedRow);

  explanation_ = new QLabel(this);
  explanation_->setObjectName("Explicatii");
  explanation_->setFrameShape(QFrame::StyledPanel);
  explanation_->setWordWrap(true);
  explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  explanation_->setMargin(6);
  auto* status = new QLabel("ESC - Iesire; Delete - stergere", this);
  status->setObjectName("StatusText");

  auto* top = new QHBoxLayout;
  top->addWidget(debts);
  top->addWidget(balances);
  top->addSpacing(16);
  top->addWidget(new QLabel("ROL", this));
  top->addWidget(role_);
  top->addSpacing(16);
  top->addWidget(duplicateDebts);
  top->addWidget(duplicateBalances);
  top->addStretch(1);
  top->addWidget(close);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(duplicates_);
  bottom->addWidget(explanation_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(table_, 3);
  layout->addLayout(bottom, 1);
  layout->addWidget(status);

  auto* enter = new EnterNavigation(this);
  enter->setAfterLast(table_);
}

// The grid reads the inspection until the dialog is gone: it lets go first.
InspectionWindow::~InspectionWindow() { model_->show(nullptr); }

// Finds a button by its objectName and returns nullptr when no child has that name.
QPushButton* InspectionWindow::button(const QString& name) const { return findChild<QPushButton*>(name); }

// exec() blocks until the dialog closes. The model is then detached before inspection_.reset(), so
// the grid never reads a destroyed inspection. The next open builds a fresh inspection, logged
// under whoever is logged in at that moment.
void InspectionWindow::openInspection() {
  explanation_->clear();
  exec();
  model_->show(nullptr);
  duplicateRoles_->setRows(nullptr);
  inspection_.reset();
}

// Each time the dialog is shown, the focus starts in the role box.
void InspectionWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  role_->setFocus();
}

// Reuses the current inspection if there is one. Without an open database it reports the error and
// returns false, and the caller stops.
bool InspectionWindow::ensureInspection() {
  if (inspection_) return true;
  if (!context_.database) {
    context_.interaction->error(kTitle, QStringLiteral("Baza de date nu este deschisa."));
    return false;
  }
  // Changes are logged under the user logged in when the window opens.
  inspection_ = std::make_unique<admin::TableInspection>(*context_.database, context_.paths.dataDir,
                                                         context_.user.name, context_.clock);
  return true;
}

void InspectionWindow::showTable(admin::InspectedTable table) {
  if (!ensureInspection()) return;
  explanation_->setText(table == admin::InspectedTable::Datorii ? "Baza de date cu datoriile ..."
                                                                : "Baza de date cu soldurile ...");
  // Detached first, so the grid reads nothing while the inspection switches to the other table.
  model_->show(nullptr);
  try {
    inspection_->open(table);
    // The role already typed applies to the new table straight away.
    inspection_->filterByRole(role_->text());
  } catch (const std::exception& e) {
    // After a failure the inspection is closed, and the model is still reattached below, so the
    // grid shows the closed state instead of the previous table.
    inspection_->close();
    context_.interaction->error(kTitle, sql::message(e));
  }
  model_->show(inspection_.get());
  // Columns are fitted to the contents of the newly read rows.
  table_->resizeColumnsToContents();
}

// Does nothing until a table is open, so text typed earlier is applied later by showTable. A
// failed filter is reported, but the model reloads anyway so the grid matches what the inspection
// now holds.
void InspectionWindow::filterByRole() {
  if (!inspection_ || !inspection_->isOpen()) return;
  try {
    inspection_->filterByRole(role_->text());
  } catch (const std::exception& e) {
    context_.interaction->error(kTitle, sql::message(e));
  }
  model_->reload();
}

// Needs only the database, not an inspection, so it also works before any table is opened. Each
// call replaces the list, and a failure leaves it empty.
void InspectionWindow::showDuplicates(admin::InspectedTable table) {
  if (!context_.database) return;
  const bool debts = table == admin::InspectedTable::Datorii;
  explanation_->setText(debts ? "ROL-uri cu mai multe datorii \"Vapoare\"."
                              : "ROL-uri cu mai multe solduri la \"Impozit pe cladiri\".");
  try {
    duplicateRoles_->setRows(debts ? admin::duplicateDebts(*context_.database, context_.paths.dataDir)
                                   : admin::duplicateBalances(*context_.database, context_.paths.dataDir));
  } catch (const std::exception& e) {
    duplicateRoles_->setRows(nullptr);
    context_.interaction->error(kTitle, sql::message(e));
  }
}

void InspectionWindow::deleteSelectedRow() {
  // row() is -1 when no cell is current, and the check below rejects it.
  const int row = table_->currentIndex().row();
  if (!inspection_ || row < 0 || row >= model_->rowCount()) return;
  // The confirmation names the first field and the row's first cell. For a first field X with cell
  // text 7, it asks "Stergem inregistrarea X 7?".
  const QString id = inspection_->fieldNames().value(0) + ' ' + inspection_->text(row, 0);
  if (context_.interaction->message(QStringLiteral("Atentionare"), QStringLiteral("Stergem inregistrarea %1?").arg(id),
                                    Button::Da | Button::Nu, MessageKind::Warning) != Answer::Da)
    return;
  // deleteRow reports its own reason for a refusal, so nothing more is shown here.
  if (!model_->deleteRow(row)) return;
  const int left = model_->rowCount();
  // Keeps the cursor at the same position. Deleting row 2 of 6 selects the new row 2, the one that
  // moved up. Deleting row 5 of 6 leaves 5 rows, and min(5, 4) selects the last one.
  if (left > 0) table_->setCurrentIndex(model_->index(std::min(row, left - 1), 0));
}

}  // namespace dajdor
