/*
 * Shows a prepared payment operation for confirmation and, through the static operate(), stores it
 * and prints it. The static operate() prepares the operation, then confirm() loads the header,
 * taxpayer and lines and runs the window modally. The instance operate() accepts only once
 * checkOperation passes; commitPayment then stores the chosen type, number, date and payer, and
 * printStored handles the receipt. Line adjustments and budget-code edits change operation_->lines
 * in place, so the stored document carries them. Refusals and database errors are reported and end
 * the flow with false.
 */
#include "collect/ui/operation_window.h"

#include "collect/ui/budget_accounts_window.h"
#include "collect/ui/command_button_widget.h"
#include "collect/ui/document_heading_widget.h"
#include "collect/ui/line_amounts_dialog.h"
#include "collect/payer_text.h"
#include "collect/payment_commit.h"
#include "collect/problem_report.h"
#include "collect/receipt_line_cells.h"
#include "collect/receipt_output.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "widgets/enter_navigation.h"
#include "widgets/numeric_edit_widget.h"
#include "widgets/record_grid_widget.h"
#include "widgets/upper_case_input.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::collect {
namespace {

const QString kTitle = QStringLiteral("Operare");

// A field showing taxpayer data that the cashier can see but not edit.
QLineEdit* shownValue(const QString& name, QWidget* parent) {
  auto* value = new QLineEdit(parent);
  value->setObjectName(name);
  showReadOnly(value, true);
  return value;
}

// Builds one grid row from a line. The columns follow the grid header, so MAJOR comes before
// REDUCERE here, while the amounts dialog lists REDUCERE first.
QVariantList cells(const DocumentLine& line) {
  const LineAmounts& a = line.amounts;
  return {lineName(line.GRUPA, line.DENUM),
          line.DOCJUS,
          line.CODCLAS,
          qlonglong(a.RESTANTA),
          qlonglong(a.MAJOREST),
          qlonglong(a.DEPOZIT),
          qlonglong(a.CURENT),
          qlonglong(a.MAJOR),
          qlonglong(a.REDUCERE),
          qlonglong(line.TOTAL)};
}

}  // namespace

void printStored(PaymentContext& payment, const CommittedDocument& document, const QString& pdfDir,
                 report::ReportPresenter& presenter, Interaction& ui) {
  // A notice from the commit is shown before the printed() check, so it appears even for documents
  // that print nothing.
  if (!document.notice.isEmpty()) ui.error("Contoare", document.notice);
  if (!document.printed()) return;
  // The document is stored whatever becomes of its print; it can be printed again from the history.
  try {
    // Print errors are caught here, so the caller still treats the document as stored.
    PrintReceipt(payment, document.IDCHIT, pdfDir, presenter, ui);
  } catch (const std::exception& e) {
    ui.error("Listare chitanta", sql::message(e));
  }
}

OperationWindow::OperationWindow(AppContext& context, PaymentContext& payment, QWidget* parent)
    : QDialog(parent), context_(context), payment_(payment) {
  setObjectName("TChitantaF");
  setWindowTitle(kTitle);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(buildHeader());
  grid_ = new RecordGrid({{"Denumirea creantei"},
                          {"Doc. jus."},
                          {"Cod clasificare"},
                          {"Ramasita", "Restanta"},
                          {"Majorari", "Restanta"},
                          {"Sold"},
                          {"Curent", "Curent"},
                          {"Majorari", "Curent"},
                          {"Reduc."},
                          {"TOTAL"}},
                         this);
  grid_->setObjectName(kLinesField);
  grid_->stretchColumn(0);
  layout->addWidget(grid_, 1);
  layout->addWidget(buildButtons());
  // Created once and reused for every line adjustment in this window.
  amountsDialog_ = new LineAmountsDialog(*context_.interaction, this);
  // Activating a grid row opens the same adjustment as the details button.
  connect(grid_, &RecordGrid::recordActivated, this, &OperationWindow::adjustLine);
  auto* enter = new EnterNavigation(this);
  // Enter after the last header input moves into the lines grid.
  enter->setAfterLast(grid_);
  resize(1100, 520);
}

OperationWindow::~OperationWindow() = default;

QWidget* OperationWindow::buildHeader() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 4, 4, 4);
  type_ = new QComboBox(panel);
  type_->setObjectName(kDocumentTypeField);
  // Wide enough for the accounting-note type text, plus 40 pixels for the drop-down arrow and
  // margins.
  type_->setMinimumWidth(type_->fontMetrics().horizontalAdvance(kTypeAccountingNote) + 40);
  const DocumentHeading document = documentHeading({type_}, panel);
  series_ = document.series;
  number_ = document.number;
  date_ = document.date;
  // The heading row spans all four grid columns, and the captioned pairs start below it on row 1.
  grid->addLayout(document.row, 0, 0, 1, 4);

  holder_ = shownValue("Titular", panel);
  village_ = shownValue("Localitatea", panel);
  address_ = shownValue("Adresa", panel);
  rol_ = shownValue("ROL", panel);
  code_ = shownValue("CNP", panel);
  payer_ = new QLineEdit(panel);
  payer_->setObjectName(kPayerField);
  payer_->setMaxLength(kPayerLength);
  keepUpperCase(payer_);
  addCaptionedPairs(grid, 1,
                    {{"Titular", holder_},
                     {"Localitatea", village_},
                     {"Adresa", address_},
                     {"Nr.unic ROL", rol_},
                     {"Cine plateste", payer_},
                     {"C.N.P./C.U.I.", code_}});
  // Columns 1 and 3 hold the left and right inputs; the left side gets more of the width, in a
  // ratio of 3 to 2.
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 2);
  // Changing the document type runs showType(), which proposes the number again.
  connect(type_, &QComboBox::currentTextChanged, this, [this] { showType(); });
  return panel;
}

QWidget* OperationWindow::buildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 0);
  const auto button = [&](const QString& text, const QString& name) {
    return commandButton(text, name, layout, row);
  };
  QPushButton* operate = button("&OPEREAZA", "Opereaza");
  QPushButton* cancel = button("&Renunt", "Renunt");
  QPushButton* details = button("Detalii / &Modificari", "Detalii");
  QPushButton* codes = button("Coduri clasificare", "CoduriClasificare");
  layout->addStretch(1);
  auto* caption = new QLabel("TOTAL:", row);
  total_ = new QLabel(row);
  total_->setObjectName("ValoareChitanta");
  total_->setToolTip("Valoare chitanta");
  for (QLabel* label : {caption, total_}) label->setStyleSheet("QLabel { color: #000093; font-size: 15pt; font-weight: bold; }");
  total_->setMinimumWidth(110);
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(caption);
  layout->addWidget(total_);
  connect(operate, &QPushButton::clicked, this, [this] { this->operate(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(details, &QPushButton::clicked, this, &OperationWindow::adjustLine);
  connect(codes, &QPushButton::clicked, this, &OperationWindow::editBudgetCodes);
  return row;
}

void OperationWindow::load(PreparedOperation& operation) {
  operation_ = &operation;
  const OperationHeader& h = operation.header;
  const TaxpayerHeader& t = operation.taxpayer;
  // A failed read of the budget accounts is tolerated: the window works with an empty set, and
  // later line adjustments are judged against that set.
  accounts_ = readBudgetAccounts(payment_, *context_.interaction, kTitle).value_or(BudgetAccounts{});
  // Cleared so that a number typed for an earlier operation does not carry over into this one.
  typedNumber_.clear();
  // Signals are blocked while the type list is refilled, so showType() does not run on a
  // half-built list. It is called once below, after the rest of the header is set.
  type_->blockSignals(true);
  type_->clear();
  type_->addItems(h.types);
  type_->setCurrentIndex(0);
  type_->blockSignals(false);
  series_->setText(h.series);
  date_->setDate(h.documentDate);
  holder_->setText(t.NUMEP);
  village_->setText(t.SATUL);
  address_->setText(t.ADRESA);
  rol_->setText(t.ROL);
  code_->setText(t.CNP);
  payer_->setText(h.defaultPayer);
  payer_->setEnabled(h.payerEnabled);
  total_->setText(QString::number(h.total));
  showType();
  showLines(0);
  // Focus goes to the first field the cashier can change: the number when it is editable, else the
  // payer when it is enabled, else the type list.
  QWidget* first = type_;
  if (!number_->isReadOnly()) first = number_;
  else if (payer_->isEnabled()) first = payer_;
  first->setFocus();
}

std::optional<OperationChoice> OperationWindow::confirm(PreparedOperation& operation) {
  load(operation);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return choice();
}

void OperationWindow::showType() {
  if (!operation_) return;
  // Only an editable number holds what the cashier typed. A read-only one shows the proposal and
  // must not overwrite typedNumber_.
  if (!number_->isReadOnly()) typedNumber_ = number_->text();
  // numberFieldFor uses the header and the chosen type to decide which text to show and whether it
  // may be edited; typedNumber_ lets it return the cashier's own number for the types that allow
  // one.
  const NumberField field = numberFieldFor(operation_->header, type_->currentText(), typedNumber_);
  number_->setText(field.text);
  showReadOnly(number_, !field.editable);
}

void OperationWindow::showLines(int select) {
  QList<QVariantList> rows;
  // Every row is rebuilt from operation_->lines, so in-place changes show up; select puts the
  // cursor on the given row.
  for (const DocumentLine& line : operation_->lines) rows.append(cells(line));
  grid_->setRecords(rows, select);
}

OperationChoice OperationWindow::choice() const {
  return {type_->currentText(), number_->text(), date_->date(), payer_->text()};
}

QString OperationWindow::totalText() const { return total_->text(); }

bool OperationWindow::operate() {
  if (!operation_) return false;
  try {
    // The check may read the database, hence the try block; a reported problem keeps the window
    // open for correction.
    if (const auto problem = checkOperation(payment_, *operation_, choice(), context_.interaction)) {
      report(*context_.interaction, *problem);
      return false;
    }
  } catch (const std::exception& e) {
    context_.interaction->error(kTitle, sql::message(e));
    return false;
  }
  accept();
  return true;
}

void OperationWindow::adjustLine() {
  if (!operation_) return;
  const int index = grid_->currentRecord();
  // The refusal check runs before lines[index] is read, and a refusal leaves the lines and the
  // grid untouched.
  if (const auto refusal = adjustmentRefusal(operation_->lines, index, accounts_)) {
    report(*context_.interaction, *refusal);
    return;
  }
  const auto amounts = amountsDialog_->edit(operation_->lines[index]);
  if (!amounts) return;
  // applyAdjustment writes the accepted amounts into the line; when it reports a problem, the grid
  // is not redrawn.
  if (const auto problem = applyAdjustment(operation_->lines, index, *amounts)) {
    report(*context_.interaction, *problem);
    return;
  }
  // Redraws the lines with the adjusted line still selected.
  showLines(index);
}

void OperationWindow::editBudgetCodes() {
  if (!operation_) return;
  // The qualified name calls the namespace's free function, not this member.
  const auto accounts = collect::editBudgetCodes(payment_, *context_.interaction, kTitle, this);
  if (!accounts) return;
  accounts_ = *accounts;
  // Every line's account is resolved again against the new codes, taking the taxpayer's person
  // type into account.
  refreshAccounts(operation_->lines, accounts_, operation_->naturalPerson());
  showLines(grid_->currentRecord());
}

bool OperationWindow::operate(AppContext& context, const OperationInput& input,
                                   report::ReportPresenter& presenter, QWidget* parent) {
  Interaction& ui = *context.interaction;
  if (!context.database) return false;  // no data directory, nothing to store into
  PaymentContext payment = PaymentContext::of(context);
  try {
    // prepareOperation returns either a Problem, which is reported, or a PreparedOperation to
    // show.
    auto prepared = prepareOperation(payment, input);
    if (const auto* refusal = std::get_if<Problem>(&prepared)) {
      report(ui, *refusal);
      return false;
    }
    auto& operation = std::get<PreparedOperation>(prepared);
    // An operation with no lines is refused before any window opens.
    if (operation.hasNoLines()) {
      report(ui, noLinesProblem());
      return false;
    }
    // The window lives only for this call and edits `operation` in place before the commit.
    OperationWindow window(context, payment, parent);
    const auto choice = window.confirm(operation);
    if (!choice) return false;
    payment.now = context.clock.now();  // the confirmation, not the opening of the window
    auto stored = commitPayment(payment, operation, *choice);
    if (const auto* refusal = std::get_if<Problem>(&stored)) {
      report(ui, *refusal);
      return false;
    }
    // By this point the document is stored, so the result is true whatever the printing does.
    printStored(payment, std::get<CommittedDocument>(stored), context.paths.appDir, presenter, ui);
    return true;
  } catch (const std::exception& e) {
    ui.error(kTitle, sql::message(e));
    return false;
  }
}

}  // namespace dajdor::collect
