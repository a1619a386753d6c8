/*
 * The "Operatiuni in timpul anului" page for the current taxpayer has two grids: fines and taxes,
 * and debits during the year. Each grid has add, change and delete buttons, plus one action for a
 * whole village. Every database call goes through attempt(), which shows the error under the
 * group's title instead of letting it escape. Each write is followed by a reload of that grid,
 * which re-reads the rows and reselects a row by its id. fines_ and debits_ mirror the grid rows
 * in order, so a grid row number indexes them. The three dialogs are made once and reused. The
 * village comes from a callback that is read at click time.
 */
#include "register/ui/year_operations_widget.h"

#include "register/ui/debit_dialog.h"
#include "register/ui/fine_dialog.h"
#include "register/ui/fixed_tax_dialog.h"
#include "register/village_fees.h"
#include "session/app_context.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"
#include "widgets/bold_label.h"
#include "widgets/record_grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dajdor::reg {
namespace {

// Titles of the error messages for each group.
const QString kFinesTitle = QStringLiteral("Taxe / Amenzi");
const QString kDebitsTitle = QStringLiteral("Impozite");
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Wide enough for the longest caption of both groups, so the two grids line up.
constexpr int kButtonWidth = 240;

// A grid with its buttons on the right, in a framed group.
QGroupBox* gridGroup(const QString& caption, QTableWidget* grid, const QList<QPushButton*>& buttons, QWidget* parent) {
  // The buttons and the grid are reparented into the frame. The fixed button width keeps both
  // groups' grids the same width.
  auto* box = new QGroupBox(caption, parent);
  auto* column = new QVBoxLayout;
  for (QPushButton* b : buttons) {
    b->setParent(box);
    b->setFixedWidth(kButtonWidth);
    column->addWidget(b);
  }
  column->addStretch(1);
  grid->setParent(box);
  auto* row = new QHBoxLayout(box);
  row->addWidget(grid, 1);
  row->addLayout(column);
  return box;
}

// Row of `id` in `ids`, else the first row, else -1 when there are no rows. Example: ids {7, 9}
// give 1 for id 9, and 0 for an id that is absent.
int rowOf(const QList<std::int64_t>& ids, std::int64_t id) {
  const qsizetype found = ids.indexOf(id);
  return found >= 0 ? static_cast<int>(found) : (ids.isEmpty() ? -1 : 0);
}

}  // namespace

// villageText is called only when a village action starts, so it always reflects the current
// choice elsewhere on the screen.
YearOperationsWidget::YearOperationsWidget(AppContext& context, std::function<QString()> villageText, QWidget* parent)
    : QWidget(parent), context_(context), villageText_(std::move(villageText)) {
  setObjectName("TaxeAn");
  finesGrid_ = makeRecordGrid(FineField::Grid,
                              {"Categoria", "Din data", "Nr.", "Explicatii", "Curent", "Restant", "Reduc."}, this);
  debitsGrid_ = makeRecordGrid(DebitField::Grid, {"Nr.", "Din data", "Grupa", "Tip", "Suma", "Explicatii"}, this);
  // Turning off stretching of the last section lets the explanation column take the stretch
  // instead. That is column 3 of the fines grid and column 5 of the debits grid.
  for (QTableWidget* grid : {finesGrid_, debitsGrid_}) grid->horizontalHeader()->setStretchLastSection(false);
  finesGrid_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  debitsGrid_->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
  // Dates, numbers and amounts as wide as they need; the explanation takes the rest.
  for (const auto& [grid, widths] : {std::pair{finesGrid_, QList<int>{170, 85, 60, 0, 70, 70, 60}},
                                     std::pair{debitsGrid_, QList<int>{60, 85, 230, 80, 70, 0}}})
    for (int c = 0; c < widths.size(); ++c)
      if (widths[c] > 0) grid->setColumnWidth(c, widths[c]);

  QPushButton* addFineButton = plainButton("ConvexBtn5", "&Adauga", this);
  QPushButton* changeFineButton = plainButton("ConvexBtn6", "&Modifica", this);
  QPushButton* deleteFineButton = plainButton("ConvexBtn8", "&Sterge", this);
  QPushButton* villageButton = plainButton("LbButton5", "Adauga o taxa la to&ti", this);
  QPushButton* addDebitButton = plainButton("ConvexBtn2", "Adau&ga", this);
  QPushButton* changeDebitButton = plainButton("ConvexBtn3", "M&odifica", this);
  QPushButton* deleteDebitButton = plainButton("ConvexBtn4", "S&terge", this);
  QPushButton* quantityButton = plainButton("LbSpeedButton6", "Adauga la Alte taxe o cantitate fi&xa", this);
  connect(addFineButton, &QPushButton::clicked, this, &YearOperationsWidget::enterFine);
  connect(changeFineButton, &QPushButton::clicked, this, &YearOperationsWidget::editFine);
  connect(deleteFineButton, &QPushButton::clicked, this, &YearOperationsWidget::removeFine);
  connect(villageButton, &QPushButton::clicked, this, &YearOperationsWidget::addTaxToVillage);
  connect(addDebitButton, &QPushButton::clicked, this, &YearOperationsWidget::enterDebit);
  connect(changeDebitButton, &QPushButton::clicked, this, &YearOperationsWidget::editDebit);
  connect(deleteDebitButton, &QPushButton::clicked, this, &YearOperationsWidget::removeDebit);
  connect(quantityButton, &QPushButton::clicked, this, &YearOperationsWidget::setVillageQuantity);
  connect(finesGrid_, &QTableWidget::cellDoubleClicked, this, &YearOperationsWidget::editFine);
  connect(debitsGrid_, &QTableWidget::cellDoubleClicked, this, &YearOperationsWidget::editDebit);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(boldLabel("Operatiuni in timpul anului", 3, this));
  layout->addWidget(gridGroup(" > Amenzi si taxe", finesGrid_, {addFineButton, changeFineButton, deleteFineButton, villageButton}, this), 1);
  layout->addWidget(
      gridGroup(" > Debite in timpul anului", debitsGrid_, {addDebitButton, changeDebitButton, deleteDebitButton, quantityButton}, this), 1);
  // Owned by this widget and reused for every add and change.
  fineDialog_ = new FineDialog(context_, this);
  debitDialog_ = new DebitDialog(context_, this);
  fixedTaxDialog_ = new FixedTaxDialog(this);
}

// An empty taxpayer empties both lists and grids.
void YearOperationsWidget::setTaxpayer(const std::optional<Taxpayer>& taxpayer) {
  taxpayer_ = taxpayer;
  reloadFines(0);
  reloadDebits(0);
}

// False when no taxpayer is loaded. The type is trimmed before the comparison, so padded values
// still match.
bool YearOperationsWidget::legalPerson() const { return taxpayer_ && taxpayer_->type.trimmed() == kLegalPerson; }

// Only std::exception is caught. The return value tells the caller whether to go on;
// addTaxToVillage stops when reading the taxes fails.
bool YearOperationsWidget::attempt(const QString& title, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const std::exception& e) {
    context_.interaction->error(title, sql::message(e));
    return false;
  }
}

void YearOperationsWidget::reloadFines(std::int64_t selectId) {
  // Cleared first, so with no taxpayer or a failed read the grid is emptied rather than left
  // stale.
  fines_.clear();
  if (taxpayer_) attempt(kFinesTitle, [&] { fines_ = finesOf(*context_.database, context_.paths.dataDir, taxpayer_->idgos); });
  finesGrid_->setRowCount(static_cast<int>(fines_.size()));
  QList<std::int64_t> ids;
  for (int r = 0; r < fines_.size(); ++r) {
    const Fine& f = fines_[r];
    ids.append(f.iddat);
    // The trailing indices pick the number columns: 2, 4, 5 and 6 here; 0 and 4 in the debits
    // grid.
    setRecordRow(finesGrid_, r,
                 {f.group, f.day.toString(kDateFormat), QString::number(f.number), f.explanation,
                  QString::number(f.amount), QString::number(f.arrears), QString::number(f.reduction)},
                 {2, 4, 5, 6});
  }
  if (const int row = rowOf(ids, selectId); row >= 0) finesGrid_->selectRow(row);
}

void YearOperationsWidget::reloadDebits(std::int64_t selectId) {
  debits_.clear();
  if (taxpayer_)
    attempt(kDebitsTitle, [&] { debits_ = debitsOf(*context_.database, context_.paths.dataDir, taxpayer_->idgos); });
  debitsGrid_->setRowCount(static_cast<int>(debits_.size()));
  QList<std::int64_t> ids;
  for (int r = 0; r < debits_.size(); ++r) {
    const Debit& d = debits_[r];
    ids.append(d.iddeb);
    setRecordRow(debitsGrid_, r,
                 {QString::number(d.number), d.day.toString(kDateFormat), d.group, d.category,
                  QString::number(d.initial), d.explanation},
                 {0, 4});
  }
  if (const int row = rowOf(ids, selectId); row >= 0) debitsGrid_->selectRow(row);
}

// A copy of the selected fine, or nothing when the grid's current row does not map into fines_.
std::optional<Fine> YearOperationsWidget::currentFine() const {
  const int row = finesGrid_->currentRow();
  return row >= 0 && row < fines_.size() ? std::optional<Fine>(fines_[row]) : std::nullopt;
}

std::optional<Debit> YearOperationsWidget::currentDebit() const {
  const int row = debitsGrid_->currentRow();
  return row >= 0 && row < debits_.size() ? std::optional<Debit>(debits_[row]) : std::nullopt;
}

void YearOperationsWidget::enterFine() {
  if (!taxpayer_) return;
  FineEntry entry = fineDialog_->blank();
  if (!fineDialog_->edit(FineDialog::kAddHeader, entry)) return;
  std::int64_t id = 0;
  // If addFine throws, id stays 0, and reloadFines then falls back to the first row.
  attempt(kFinesTitle, [&] {
    SettingsFile settings(context_.paths.dataFile(SettingsFile::kFileName));
    // The fine is keyed by the taxpayer's id, village and role.
    id = addFine(*context_.database, context_.paths.dataDir, settings,
                 {taxpayer_->idgos, taxpayer_->village, taxpayer_->role}, entry);
  });
  reloadFines(id);
}

void YearOperationsWidget::editFine() {
  const std::optional<Fine> row = currentFine();
  // Whether to go on when no row is selected is left to yearRowChosen.
  if (!yearRowChosen(row.has_value(), true, FineField::Grid, *context_.interaction)) return;
  FineEntry entry = entryOf(*row);
  if (!fineDialog_->edit(FineDialog::kChangeHeader, entry)) return;
  attempt(kFinesTitle, [&] { modifyFine(*context_.database, context_.paths.dataDir, *row, entry, *context_.interaction); });
  // The edited fine is reselected by its iddat.
  reloadFines(row->iddat);
}

void YearOperationsWidget::removeFine() {
  if (!taxpayer_) return;
  const std::optional<Fine> row = currentFine();
  bool deleted = false;
  // The row may be empty. What to do about that is left to deleteFine, which receives interaction
  // for any asking.
  attempt(kFinesTitle, [&] {
    deleted = deleteFine(*context_.database, context_.paths.dataDir, taxpayer_->idgos, row, *context_.interaction);
  });
  // The grid is reloaded only when deleteFine reports a deletion.
  if (deleted) reloadFines(0);
}

void YearOperationsWidget::enterDebit() {
  if (!taxpayer_) return;
  // The blank entry depends on whether the taxpayer is a legal person.
  DebitEntry entry = debitDialog_->blank(legalPerson());
  if (!debitDialog_->edit(DebitDialog::kAddHeader, entry)) return;
  std::int64_t id = 0;
  attempt(kDebitsTitle, [&] {
    SettingsFile settings(context_.paths.dataFile(SettingsFile::kFileName));
    id = addDebit(*context_.database, context_.paths.dataDir, settings, taxpayer_->idgos, entry);
  });
  reloadDebits(id);
}

void YearOperationsWidget::editDebit() {
  const std::optional<Debit> row = currentDebit();
  if (!yearRowChosen(row.has_value(), true, DebitField::Grid, *context_.interaction)) return;
  // The blank entry is the base that the debit's values are laid onto.
  DebitEntry entry = entryOf(*row, debitDialog_->blank(legalPerson()));
  if (!debitDialog_->edit(DebitDialog::kChangeHeader, entry)) return;
  attempt(kDebitsTitle,
          [&] { modifyDebit(*context_.database, context_.paths.dataDir, *row, entry, *context_.interaction); });
  reloadDebits(row->iddeb);
}

void YearOperationsWidget::removeDebit() {
  const std::optional<Debit> row = currentDebit();
  bool deleted = false;
  attempt(kDebitsTitle, [&] { deleted = deleteDebit(*context_.database, context_.paths.dataDir, row, *context_.interaction); });
  if (deleted) reloadDebits(0);
}

void YearOperationsWidget::addTaxToVillage() {
  const QString village = villageText_();
  if (!villageChosen(village, *context_.interaction)) return;
  QStringList taxes;
  // The list of taxes is read before the dialog opens. If the read fails, the dialog is never
  // shown.
  if (!attempt(kFinesTitle, [&] { taxes = villageTaxes(*context_.database, context_.paths.dataDir); })) return;
  fixedTaxDialog_->prepareValue(taxes);
  const std::optional<FixedTaxDialog::Choice> choice = fixedTaxDialog_->ask();
  if (!choice) return;
  SettingsFile settings(context_.paths.dataFile(SettingsFile::kFileName));
  const VillageRun run{*context_.database, context_.paths.dataDir, settings, *context_.interaction, kWorkYear};
  // The fines are reloaded only after a successful run, keeping the fine that was selected before,
  // or falling back to the first row.
  if (AddTaxToVillage(run, {village, choice->tax, choice->number, choice->onlyWithHouses}))
    reloadFines(currentFine() ? currentFine()->iddat : 0);
}

void YearOperationsWidget::setVillageQuantity() {
  const QString village = villageText_();
  if (!villageChosen(village, *context_.interaction)) return;
  fixedTaxDialog_->prepareQuantity(fixedQuantityTaxes());
  const std::optional<FixedTaxDialog::Choice> choice = fixedTaxDialog_->ask();
  if (!choice) return;
  Currency quantity;
  // A number that does not parse is sent as a zero default quantity.
  if (!Currency::parsePlain(choice->number, quantity)) quantity = {};
  SettingsFile settings(context_.paths.dataFile(SettingsFile::kFileName));
  const VillageRun run{*context_.database, context_.paths.dataDir, settings, *context_.interaction, kWorkYear};
  SetVillageQuantity(run, {village, choice->tax, quantity});
}

}  // namespace dajdor::reg
