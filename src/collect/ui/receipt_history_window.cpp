/*
 * Lists the stored documents of one history scope behind payer and cashier filters, shows the
 * lines of the selected document, and runs reprint, renumbering, cancellation and removal. load
 * builds a ReceiptHistory for the scope; reload refreshes it, refills both filters and calls
 * showDocuments. showDocuments copies the filtered documents into shown_, and the grid's current
 * record indexes into that list, so a pointer from selected() is valid only until the next
 * showDocuments. Each action builds a fresh PaymentContext, reports exceptions through the
 * interaction, and most then reload, reselecting the document they acted on. cancelled_ records
 * whether any cancellation succeeded since load.
 */
#include "collect/ui/receipt_history_window.h"

#include "collect/cancellation.h"
#include "collect/ui/command_button_widget.h"
#include "collect/ui/grid_caption_widget.h"
#include "collect/ui/receipt_change_dialog.h"
#include "collect/receipt_line_cells.h"
#include "collect/receipt_output.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "widgets/record_grid_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::collect {
namespace {

const QString kTitle = QStringLiteral("Istoric chitante");

}  // namespace

ReceiptHistoryWindow::ReceiptHistoryWindow(AppContext& context, report::ReportPresenter& presenter, QWidget* parent)
    : QDialog(parent), context_(context), presenter_(presenter) {
  setObjectName("TFIstoricChit");
  setWindowTitle(kTitle);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  payer_ = new QComboBox(this);
  payer_->setObjectName("Platitor");
  cashier_ = new QComboBox(this);
  cashier_->setObjectName("Casier");
  for (QComboBox* filter : {payer_, cashier_}) {
    filter->setMinimumContentsLength(28);
    filter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The id is read before shown_ is replaced, so the current document stays selected if it
    // passes the new filter; if it does not, showDocuments falls back to the last row.
    connect(filter, &QComboBox::currentTextChanged, this, [this] {
      const HistoryDocument* current = selected();
      showDocuments(current ? std::optional(current->IDCHIT) : std::nullopt);
    });
  }
  auto* filters = new QHBoxLayout;
  filters->addWidget(new QLabel("Platitor", this));
  filters->addWidget(payer_);
  filters->addSpacing(16);
  filters->addWidget(new QLabel("Casier", this));
  filters->addWidget(cashier_);
  filters->addStretch(1);

  // Seven columns, in the same order as the values appended per document in showDocuments.
  documents_ = new RecordGrid({{"TIP"}, {"Seria"}, {"Nr."}, {"Din data"}, {"Suma"}, {"Platitor"}, {"Casier"}}, this);
  documents_->setObjectName("Cx");
  documents_->stretchColumn(5);
  documents_->sortByTitles();
  lines_ = new RecordGrid({{"Grupa"},
                           {"Rest.", "RESTANTE"},
                           {"Penal. rest.", "RESTANTE"},
                           {"Avans"},
                           {"Curent", "CURENTE"},
                           {"Penalit.", "CURENTE"},
                           {"Reducere"},
                           {"Suma"}},
                          this);
  lines_->setObjectName("Dx");
  lines_->stretchColumn(0);
  // Every change of the current document refreshes the lines grid and the button states through
  // showSelected.
  connect(documents_, &RecordGrid::recordChanged, this, &ReceiptHistoryWindow::showSelected);

  auto* buttons = new QVBoxLayout;
  const auto button = [&](const QString& text, const QString& name) {
    return commandButton(text, name, buttons, this);
  };
  print_ = button("Listeaza chitanta", "Listeaza");
  modify_ = button("Modifica chitanta", "Modifica");
  cancel_ = button("Anuleaza chitanta", "Anuleaza");
  delete_ = button("Sterge chitanta", "Sterge");
  buttons->addStretch(1);
  QPushButton* close = button("Inchide", "Inchide");
  connect(print_, &QPushButton::clicked, this, &ReceiptHistoryWindow::printDocument);
  connect(modify_, &QPushButton::clicked, this, &ReceiptHistoryWindow::modifyDocument);
  connect(cancel_, &QPushButton::clicked, this, &ReceiptHistoryWindow::cancelDocument);
  connect(delete_, &QPushButton::clicked, this, &ReceiptHistoryWindow::deleteDocument);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* grids = new QVBoxLayout;
  grids->addLayout(filters);
  grids->addWidget(gridCaption("  Chitante taiate", this));
  grids->addWidget(documents_, 3);
  grids->addWidget(gridCaption("  Continut chitanta", this));
  grids->addWidget(lines_, 2);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grids, 1);
  layout->addLayout(buttons);
  // One change dialog is created here and reused for every modification.
  change_ = new ReceiptChangeDialog(*context_.interaction, this);
  resize(1000, 620);
}

ReceiptHistoryWindow::~ReceiptHistoryWindow() = default;

bool ReceiptHistoryWindow::load(const QString& title, const HistoryScope& scope, bool modificationAllowed) {
  setWindowTitle(title);
  modificationAllowed_ = modificationAllowed;
  // Reset on each load, so Open reports cancellations made only during this opening.
  cancelled_ = false;
  try {
    history_ = std::make_unique<ReceiptHistory>(*context_.database, context_.paths.dataDir, scope);
  } catch (const std::exception& e) {
    context_.interaction->error(kTitle, sql::message(e));
    // With no history, showDocuments and showSelected skip their reads and the grids stay as they
    // were.
    history_.reset();
    return false;
  }
  reload(std::nullopt);
  return true;
}

bool ReceiptHistoryWindow::Open(const QString& title, const HistoryScope& scope, bool modificationAllowed) {
  if (!load(title, scope, modificationAllowed)) return false;
  exec();
  // The history is held only while the window is open and is built again by the next load.
  history_.reset();  // the copy goes with the window
  return cancelled_;
}

void ReceiptHistoryWindow::reload(std::optional<std::int64_t> select) {
  try {
    // A failed refresh is reported, but the filters and the grid are still rebuilt from whatever
    // the history then holds.
    history_->reload();
  } catch (const std::exception& e) {
    context_.interaction->error(kTitle, sql::message(e));
  }
  // The filters keep what was chosen while it is still among the values.
  const auto refill = [](QComboBox* filter, const QStringList& values) {
    const QString chosen = filter->currentText();
    // Signals are blocked so that clearing and refilling the combo box does not trigger a
    // re-filter. showDocuments then runs once, after both filters are refilled.
    filter->blockSignals(true);
    filter->clear();
    filter->addItems(values);
    // A value no longer present gives indexOf -1, and max turns that into 0, the first value.
    filter->setCurrentIndex(std::max(0, int(values.indexOf(chosen))));
    filter->blockSignals(false);
  };
  refill(payer_, history_->payers());
  refill(cashier_, history_->cashiers());
  showDocuments(select);
}

void ReceiptHistoryWindow::showDocuments(std::optional<std::int64_t> select) {
  if (!history_) return;
  shown_ = history_->filtered(payer_->currentText(), cashier_->currentText());
  QList<QVariantList> rows;
  // If nothing matches `select`, the last document is selected. An empty list gives -1, which
  // leaves no row selected.
  int selectRow = int(shown_.size()) - 1;  // the latest document, as the list opens
  for (int i = 0; i < shown_.size(); ++i) {
    const HistoryDocument& d = shown_[i];
    rows.append({d.typeName(), d.SERIA, qlonglong(d.NR), d.DATAI, qlonglong(d.SUMA), d.PLATNUME, d.INCANUME});
    if (select && d.IDCHIT == *select) selectRow = i;
  }
  documents_->setRecords(rows, selectRow);
  showSelected();
}

const HistoryDocument* ReceiptHistoryWindow::selected() const {
  const int record = documents_->currentRecord();
  // The bounds check also covers -1, which is returned when no record is current.
  return record >= 0 && record < shown_.size() ? &shown_[record] : nullptr;
}

void ReceiptHistoryWindow::showSelected() {
  const HistoryDocument* document = selected();
  QList<QVariantList> rows;
  if (document && history_) {
    for (const ReceiptRecord& l : history_->lines(document->IDCHIT)) rows.append(receiptLineCells(l));
  }
  lines_->setRecords(rows, -1);  // read only: nothing to pick
  // historyButtons decides from the document, the permission passed to load and the user. Delete
  // is hidden rather than disabled.
  const HistoryButtons state = historyButtons(document, modificationAllowed_, context_.user);
  print_->setEnabled(state.print);
  modify_->setEnabled(state.modify);
  cancel_->setEnabled(state.cancel);
  delete_->setVisible(state.deleteVisible);
}

void ReceiptHistoryWindow::printDocument() {
  const HistoryDocument* document = selected();
  if (!document) return;
  try {
    PaymentContext payment = PaymentContext::of(context_);
    PrintReceipt(payment, document->IDCHIT, context_.paths.appDir, presenter_, *context_.interaction);
  } catch (const std::exception& e) {
    context_.interaction->error("Listare chitanta", sql::message(e));
  }
}

void ReceiptHistoryWindow::modifyDocument() {
  const HistoryDocument* document = selected();
  if (!document) return;
  const std::int64_t id = document->IDCHIT;
  // The callback captures id and this by reference. It is called only while ask runs, and ask
  // clears it before returning.
  const bool changed = change_->ask(
      {document->DATAI, document->SERIA, QString::number(document->NR)},
      [&](const DocumentNumbering& n) -> std::optional<Problem> {
        try {
          PaymentContext payment = PaymentContext::of(context_);
          // An empty result means the change was stored, and the dialog closes. A returned problem
          // keeps the dialog open on the user's entries.
          return collect::modifyDocument(payment, id, n.date, n.series, n.number);
        } catch (const std::exception& e) {
          // An exception becomes a Problem, so it is shown inside the change dialog and the user
          // can correct the entries.
          return Problem{"Modificare", sql::message(e), {}};
        }
      });
  // The grid is reloaded only when the dialog was accepted, and the same id is reselected under
  // its new numbering.
  if (changed) reload(id);
}

void ReceiptHistoryWindow::cancelDocument() {
  const HistoryDocument* document = selected();
  if (!document) return;
  const std::int64_t id = document->IDCHIT;
  // The reload below runs showSelected, which enables the button again only if historyButtons
  // still allows cancelling.
  cancel_->setEnabled(false);  // one cancellation at a time
  try {
    PaymentContext payment = PaymentContext::of(context_);
    if (collect::cancelDocument(payment, id, *context_.interaction)) cancelled_ = true;
  } catch (const std::exception& e) {
    context_.interaction->error("Anulare chitanta", sql::message(e));
  }
  // The grid is reloaded whether or not the cancellation went through, so the grid and the buttons
  // show the stored state.
  reload(id);
}

void ReceiptHistoryWindow::deleteDocument() {
  const HistoryDocument* document = selected();
  if (!document) return;
  // Stays false when an exception is thrown, so the list is then left as it is.
  bool removed = false;
  try {
    PaymentContext payment = PaymentContext::of(context_);
    removed = deleteCancelledDocument(payment, document->IDCHIT, *context_.interaction);
  } catch (const std::exception& e) {
    context_.interaction->error("Stergere Chitanta anulata", sql::message(e));
  }
  // The list moves to its last document.
  if (removed) reload(std::nullopt);
}

}  // namespace dajdor::collect
