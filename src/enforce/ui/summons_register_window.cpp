/*
 * A modal window over the register of summonses. reload() reads the rows in the order of
 * sortField_, keeps them in rows_ and fills the grid, selecting a given summons by IDSOM.
 * current() maps the grid's selected record back into rows_, so the two must stay in the same
 * order. The buttons act on that row: they reprint its summons document, or open the confirmation
 * or cancellation dialog and re-read the register after an accepted change. A last button exports
 * the rows to a spreadsheet file that is then opened on the desktop.
 */
#include "enforce/ui/summons_register_window.h"

#include "enforce/summons_document.h"
#include "enforce/ui/summons_change_dialogs.h"
#include "session/app_context.h"
#include "store/files.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "widgets/bold_label.h"
#include "widgets/desktop_open.h"
#include "widgets/record_grid.h"
#include "widgets/record_grid_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::enforce {
namespace {

// The grid columns come from the same summonsRegisterColumns list as the cells and the sorting, so
// a column index means the same field in all three.
QList<RecordColumn> gridColumns() {
  QList<RecordColumn> columns;
  for (const RegisterColumn& c : summonsRegisterColumns()) columns.append(RecordColumn(c.title, c.band));
  return columns;
}

}  // namespace

SummonsRegisterWindow::SummonsRegisterWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), grid_(new RecordGrid(gridColumns(), this)) {
  setObjectName("TSomTitList");
  setWindowTitle("Somatii si Titluri");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(boldLabel("Centralizator Somatii si Titluri executorii eliberate", 3, this), 0, Qt::AlignHCenter);
  grid_->setObjectName("Somatii");
  grid_->stretchColumn(0);
  layout->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  // Each button is created, added and wired to a member action in one step; the lambda captures
  // the layout by reference, so it is used only inside the constructor.
  const auto button = [&](const char* name, const char* caption, void (SummonsRegisterWindow::*action)()) {
    QPushButton* b = plainButton(name, caption, this);
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, action);
  };
  button("Listeaza", "&Listeaza", &SummonsRegisterWindow::printCurrent);
  button("Confirmare", "&Confirmare", &SummonsRegisterWindow::confirmCurrent);
  button("Anuleaza", "&Anuleaza", &SummonsRegisterWindow::cancelCurrent);
  button("Export", "&Export in Excel", &SummonsRegisterWindow::exportRows);
  buttons->addStretch();
  QPushButton* close = plainButton("Inchide", "&Inchide", this);
  buttons->addWidget(close);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(buttons);
  // Activating a record reprints it, as "Listeaza" does.
  connect(grid_, &RecordGrid::recordActivated, this, [this] { printCurrent(); });
  // A title click orders the register by that column, the summons shown staying selected.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // With fewer than two rows a new order changes nothing, so the register is not read again.
    if (rows_.size() < 2) return;
    const auto shown = current();
    // The clicked section index is used directly in the column list, which holds because the grid
    // was built from that same list.
    sortField_ = summonsRegisterColumns()[column].field;
    // With no selection, 0 is passed, and the first row ends up selected unless a summons has that
    // id.
    reload(shown ? shown->summons.IDSOM : 0);
  });
  resize(1200, 560);
}

void SummonsRegisterWindow::showRegister() {
  reload();
  exec();
}

void SummonsRegisterWindow::reload(std::int64_t IDSOM) {
  try {
    // A failed read shows the error and clears rows_, which leaves the grid empty.
    rows_ = readSummonsRegister(*context_.database, context_.paths.dataDir, sortField_);
  } catch (const std::exception& e) {
    context_.interaction->error(windowTitle(), sql::message(e));
    rows_.clear();
  }
  QList<QVariantList> records;
  int select = 0;
  for (int r = 0; r < rows_.size(); ++r) {
    QVariantList cells;
    for (const RegisterColumn& c : summonsRegisterColumns()) {
      const QString text = registerCell(rows_[r], c.field);
      // NR and SUMA become integers, so the text "120" is stored as 120; a text that is not a
      // number becomes 0.
      cells.append(c.field == QLatin1String("NR") || c.field == QLatin1String("SUMA") ? QVariant(text.toLongLong())
                                                                                        : QVariant(text));
    }
    records.append(cells);
    // When IDSOM is absent, select stays 0 and the first row is chosen; otherwise the summons is
    // found again at its new position after a re-sort.
    if (rows_[r].summons.IDSOM == IDSOM) select = r;
  }
  grid_->setRecords(records, select);
}

std::optional<SummonsRegisterRow> SummonsRegisterWindow::current() const {
  const int r = grid_->currentRecord();
  // Guards against no selection (a negative index) and against a grid out of step with rows_.
  if (r < 0 || r >= rows_.size()) return std::nullopt;
  return rows_[r];
}

void SummonsRegisterWindow::printCurrent() {
  const auto row = current();
  if (!row) return;
  // The settings file is opened anew on each print, so the latest values on disk are used.
  SettingsFile settings(context_.paths.dataFile(SettingsFile::kFileName));
  EnforcementContext c{*context_.database, context_.paths.dataDir, settings, context_.rates, context_.user.name};
  TRTFReplace document(openWithDesktop);
  // The destination is chosen before anything is printed; on failure the document's own error text
  // is shown and nothing is printed.
  if (!document.ChooseDestination(context_.paths.appFile("SomTit"))) {
    context_.interaction->error("Somatie - Titlu", document.errorText());
    return;
  }
  try {
    PrintSummons(document, c, row->summons.IDSOM, *context_.interaction);
  } catch (const std::exception& e) {
    context_.interaction->error("Somatie - Titlu", sql::message(e));
  }
}

void SummonsRegisterWindow::confirmCurrent() {
  const auto row = current();
  if (!row) {
    context_.interaction->error("Confirmare Somatie", "Alegeti mai intai o somatie!");
    return;
  }
  CommunicationDialog dialog(context_, *row, this);
  // The register is re-read only when the change was stored, and it stays on the same summons.
  if (dialog.exec() == QDialog::Accepted) reload(row->summons.IDSOM);
}

void SummonsRegisterWindow::cancelCurrent() {
  const auto row = current();
  if (!row) {
    context_.interaction->error("Anulare Somatie", "Nu aveti ce anula!");
    return;
  }
  CancellationDialog dialog(context_, *row, this);
  if (dialog.exec() == QDialog::Accepted) reload(row->summons.IDSOM);
}

void SummonsRegisterWindow::exportRows() {
  // The file goes to the application directory with the prefix "Rap"; the rows exported are those
  // last read, in the current order.
  const QString path = ResultFileName(context_.paths.appDir, "Rap", ".xlsx");
  try {
    exportSummonsRegister(rows_, path);
    openWithDesktop(path);
  } catch (const std::exception& e) {
    context_.interaction->error("Export in Excel", sql::message(e));
  }
}

}  // namespace dajdor::enforce
