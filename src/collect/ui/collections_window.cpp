/*
 * Builds the "Incasari" window for one taxpayer: a header with the taxpayer's data and exemption
 * marks, three work-table grids with the total debt and receipt value, and a column of command
 * buttons. openFor reads the header, makes a CollectionSheet, replaces the three grids with new
 * ones bound to it, resets the date to today and rebuilds the balance once. rebuildBalance
 * re-reads the header, has the sheet build the balance for the date, reloads the grids and shows
 * the totals. A date change, a successful operation, an added fine and a changed history all call
 * it. done deletes the grids and the sheet, so the next openFor starts fresh.
 */
#include "collect/ui/collections_window.h"

#include "collect/ui/debt_details_dialog.h"
#include "collect/ui/enforcement_actions.h"
#include "collect/ui/grid_caption_widget.h"
#include "collect/locked_year.h"
#include "collect/ui/operation_window.h"
#include "collect/ui/payment_without_debt_window.h"
#include "collect/ui/receipt_history_window.h"
#include "collect/ui/work_table_grid_widget.h"
#include "register/ui/fine_dialog.h"
#include "register/ui/vehicle_details_widget.h"
#include "report/ui/report_preview_dialog.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "store/version.h"
#include "widgets/gradient_panel_widget.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::collect {
namespace {

// Used both as the window title and as the caption of the error messages.
const QString kTitle = QStringLiteral("Incasari");

// Bold, selectable by mouse so the cashier can copy a value, and named so it can be found by
// object name.
QLabel* valueLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// ownPresenter_ is declared before presenter_, so it already exists when presenter_ takes its
// pointer here.
CollectionsWindow::CollectionsWindow(AppContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      ownPresenter_(std::make_unique<report::DesktopReportPresenter>(this)),
      presenter_(ownPresenter_.get()) {
  setObjectName("TGospodarieF");
  setWindowTitle(kTitle);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(buildHeader());
  auto* body = new QHBoxLayout;
  body->addWidget(buildGrids(), 1);
  body->addWidget(buildButtons());
  layout->addLayout(body, 1);
  resize(1340, 720);
}

CollectionsWindow::~CollectionsWindow() = default;

QWidget* CollectionsWindow::buildHeader() {
  auto* panel = new GradientPanel(this);
  panel->setColours(QColor("#ECF1F9"), QColor("#B7C9E6"));
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(8, 6, 8, 6);
  // Each caption is right-aligned in its cell, next to the value label placed one column to its
  // right.
  const auto caption = [&](const QString& text, int row, int column) {
    grid->addWidget(new QLabel(text, panel), row, column, Qt::AlignRight);
  };
  name_ = valueLabel(panel, "NUMEP");
  rol_ = valueLabel(panel, "ROL");
  code_ = valueLabel(panel, "CNP");
  personType_ = valueLabel(panel, "TIP");
  address_ = valueLabel(panel, "ADRESA");
  locality_ = valueLabel(panel, "Localitate");
  caption("Nume:", 0, 0);
  grid->addWidget(name_, 0, 1);
  caption("ROL:", 0, 2);
  grid->addWidget(rol_, 0, 3);
  caption("CNP / CUI:", 1, 0);
  grid->addWidget(code_, 1, 1);
  caption("Persoana:", 1, 2);
  grid->addWidget(personType_, 1, 3);
  caption("Adresa:", 2, 0);
  grid->addWidget(address_, 2, 1);
  caption("Localitatea:", 2, 2);
  grid->addWidget(locality_, 2, 3);

  remarks_ = new QPlainTextEdit(panel);
  remarks_->setObjectName("OBS");
  remarks_->setReadOnly(true);
  remarks_->setMaximumHeight(64);
  remarks_->setPlaceholderText("Observatii");
  // The remarks span the three header rows in column 4. The exemptions take column 5 and the date
  // block column 6.
  grid->addWidget(remarks_, 0, 4, 3, 1);

  auto* exemptions = new QGroupBox("Scutiri", panel);
  auto* marks = new QGridLayout(exemptions);
  marks->setContentsMargins(6, 2, 6, 2);
  // names and texts are parallel lists. exemptions_ is filled in this order, and showHeader relies
  // on it: the first four marks come from text fields and the fifth from SCTE.
  const QStringList names = {"SCCLAD", "SCCC", "SCAUTO", "SCTI", "SCTE"};
  const QStringList texts = {"Cladiri", "Curti-Con.", "Auto", "Teren intrav.", "Teren extrav."};
  for (int i = 0; i < names.size(); ++i) {
    auto* mark = new QCheckBox(texts[i], exemptions);
    mark->setObjectName(names[i]);
    // The marks are for display only: mouse clicks pass through and they take no focus, so only
    // showHeader changes them.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setFocusPolicy(Qt::NoFocus);
    // Three marks per row: for i = 4, the mark goes to row 1, column 1.
    marks->addWidget(mark, i / 3, i % 3);
    exemptions_.append(mark);
  }
  grid->addWidget(exemptions, 0, 5, 3, 1);

  auto* dateBox = new QVBoxLayout;
  dateBox->addWidget(new QLabel("DATA CALCULARII", panel));
  date_ = new QDateEdit(panel);
  date_->setObjectName("LaData");
  date_->setCalendarPopup(true);
  date_->setDisplayFormat("dd.MM.yyyy");
  dateBox->addWidget(date_);
  auto* penalties = new QHBoxLayout;
  noPenaltiesCaption_ = new QLabel("Fara majorari", panel);
  noPenalties_ = valueLabel(panel, "NOTAX");
  penalties->addWidget(noPenaltiesCaption_);
  penalties->addWidget(noPenalties_);
  dateBox->addLayout(penalties);
  grid->addLayout(dateBox, 0, 6, 3, 1);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(4, 2);
  // busy_ lets openFor set the date without a rebuild here. rebuildBalance also returns at once
  // while there is no sheet.
  connect(date_, &QDateEdit::dateChanged, this, [this] {
    if (!busy_) rebuildBalance();
  });
  return panel;
}

QWidget* CollectionsWindow::buildGrids() {
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  const QStringList captions = {" IMPOZITE", " TAXE / AMENZI", " DEBITE IN TIMPUL ANULUI"};
  const QStringList names = {"SMDBGrid2", "SMDBGrid1", "SMDBGrid3"};
  // captions, names and grids_ are indexed by int(t), so their order must follow the values of
  // WorkTable.
  for (WorkTable t : {WorkTable::Taxes, WorkTable::OtherTaxes, WorkTable::Debits}) {
    layout->addWidget(gridCaption(captions[int(t)], area));
    // The grids are made with the window; the sheet they show comes with the taxpayer.
    grids_[int(t)] = nullptr;
    auto* holder = new QWidget(area);
    // openFor finds each holder by this name, for example "SMDBGrid2Holder", and puts the new grid
    // into its layout.
    holder->setObjectName(names[int(t)] + "Holder");
    new QVBoxLayout(holder);
    holder->layout()->setContentsMargins(0, 0, 0, 0);
    // The taxes grid gets stretch 3 and the other two get 2, so the heights share out 3:2:2.
    layout->addWidget(holder, t == WorkTable::Taxes ? 3 : 2);
  }
  auto* sums = new QHBoxLayout;
  sums->addWidget(new QLabel("Total datorie:", area));
  total_ = valueLabel(area, "TotalDatorie");
  total_->setStyleSheet("QLabel { color: #A00000; font-size: 15pt; }");
  sums->addWidget(total_);
  sums->addStretch(1);
  sums->addWidget(new QLabel("Valoare chitanta:", area));
  receiptValue_ = valueLabel(area, "ValoareChitanta");
  receiptValue_->setStyleSheet("QLabel { color: #000093; font-size: 15pt; }");
  sums->addWidget(receiptValue_);
  for (QLabel* sum : {total_, receiptValue_}) sum->setMinimumWidth(110);
  sums->setContentsMargins(0, 2, 8, 0);
  layout->addLayout(sums);
  return area;
}

// The parent must already have a layout. buildButtons gives the column its QVBoxLayout before the
// first call.
QPushButton* CollectionsWindow::addButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setMinimumHeight(30);
  parent->layout()->addWidget(button);
  return button;
}

QWidget* CollectionsWindow::buildButtons() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  column->setFixedWidth(190);
  operate_ = addButton("&OPEREAZA", "OperBut", column);
  withoutDebt_ = addButton("FARA DEBIT", "FaraDebit", column);
  withoutDebt_->setToolTip("Incasari / Plati de la persoane din afara comunei.");
  QPushButton* historyWithoutDebt = addButton("Istoric chitante fara debit", "IstoricFaraDebit", column);
  QPushButton* history = addButton("&Istoric chitante", "IstoricChitante", column);
  QPushButton* details = addButton("&Detalii debite", "DetaliiDebite", column);
  QPushButton* ledgerPage = addButton("Pagina de &ROL", "PaginaRol", column);
  QPushButton* vehicles = addButton("Detalii auto", "DetaliiAuto", column);
  addTax_ = addButton("Adauga o taxa/amenda", "AdaugaTaxa", column);
  certificate_ = addButton("Certificat Fiscal", "CertificatFiscal", column);
  enforcement_ = addButton("Executare silita", "ExecutareSilita", column);
  auto* menu = new QMenu(enforcement_);
  menu->setObjectName("ExecutareSilitaMeniu");
  const EnforcementActions& enforcement = enforcementActions();
  // Each menu entry calls its enforcement action with this window, the taxpayer's IDGOS and the
  // calculation date. With atToday, the date is first set to today. If that changes the date,
  // dateChanged rebuilds the balance before the action runs.
  const auto offer = [&](const char* entry, const EnforcementActions::Action& action, bool atToday) {
    connect(menu->addAction(entry), &QAction::triggered, this, [this, action, atToday] {
      // The entries do nothing until a taxpayer is loaded.
      if (!header_) return;
      // A summons stands at today's balance.
      if (atToday) date_->setDate(context_.clock.today());
      action(this, header_->IDGOS, date_->date());
    });
  };
  offer("Somatie / Titlu executoriu", enforcement.summons, true);
  offer("Poprire catre Banca", enforcement.bankGarnishment, false);
  offer("Poprire catre Angajator", enforcement.employerGarnishment, false);
  enforcement_->setMenu(menu);
  layout->addStretch(1);
  addButton("In&chide", "Inchide", column);
  connect(operate_, &QPushButton::clicked, this, &CollectionsWindow::operate);
  connect(withoutDebt_, &QPushButton::clicked, this, &CollectionsWindow::openWithoutDebt);
  connect(history, &QPushButton::clicked, this, &CollectionsWindow::openHistory);
  connect(historyWithoutDebt, &QPushButton::clicked, this, &CollectionsWindow::openHistoryWithoutDebt);
  connect(details, &QPushButton::clicked, this, &CollectionsWindow::openDebtDetails);
  connect(vehicles, &QPushButton::clicked, this, [this] {
    if (!header_) return;
    reg::VehicleDetailsViewerDialog viewer(context_, header_->IDGOS, this);
    viewer.exec();
  });
  connect(addTax_, &QPushButton::clicked, this, [this] {
    // The fine is added for this taxpayer's IDGOS, village and ROL. The balance is rebuilt only
    // when the dialog reports that a fine was added.
    if (header_ && reg::addFineFromDialog(context_, {header_->IDGOS, header_->SATUL, header_->ROL}, this)) rebuildBalance();
  });
  // The close button is looked up by name because addButton's result was not kept for it. Closing
  // goes through reject and so through done.
  connect(column->findChild<QPushButton*>("Inchide"), &QPushButton::clicked, this, &QDialog::reject);
  // The certificate action is copied into the lambda when the buttons are built. It gets the
  // header, the sheet's current balance and the locality shown in the header.
  connect(certificate_, &QPushButton::clicked, this, [this, certificate = enforcement.certificate] {
    if (header_ && sheet_) certificate(this, *header_, sheet_->balance(), locality_->text());
  });
  connect(ledgerPage, &QPushButton::clicked, this, [this, preview = enforcement.ledgerPage] {
    if (header_) preview(this, header_->IDGOS, date_->date());
  });
  // An empty action disables its button. The whole enforcement menu is disabled when
  // enforcement.available() is false.
  if (!enforcement.ledgerPage) ledgerPage->setEnabled(false);
  if (!enforcement.certificate) certificate_->setEnabled(false);
  if (!enforcement.available()) enforcement_->setEnabled(false);
  return column;
}

// Shows or hides the operating buttons as collectionActions decides for the rates and kWorkYear.
// It only ever disables, so a button already disabled in buildButtons stays disabled.
void CollectionsWindow::applyLockedYear() {
  const CollectionActions actions = collectionActions(context_.rates, kWorkYear);
  operate_->setVisible(actions.operateShown);
  withoutDebt_->setVisible(actions.withoutDebtShown);
  addTax_->setVisible(actions.addTaxShown);
  if (!actions.enforcementEnabled) enforcement_->setEnabled(false);
  if (!actions.certificateEnabled) certificate_->setEnabled(false);
}

// The header and the sheet are made inside the try. On failure the sheet is dropped, so
// rebuildBalance and the button handlers that need it do nothing.
bool CollectionsWindow::openFor(std::int64_t IDGOS, const QString& locality) {
  try {
    header_ = readTaxpayerHeader(*context_.database, context_.paths.dataDir, IDGOS);
    sheet_ = std::make_unique<CollectionSheet>(
        BalanceSource{*context_.database, context_.paths.dataDir, context_.rates, kWorkYear}, context_.paths.appDir);
  } catch (const std::exception& e) {
    context_.interaction->error(kTitle, sql::message(e));
    sheet_.reset();
    return false;
  }
  const QStringList names = {"SMDBGrid2", "SMDBGrid1", "SMDBGrid3"};
  for (WorkTable t : {WorkTable::Taxes, WorkTable::OtherTaxes, WorkTable::Debits}) {
    auto* holder = findChild<QWidget*>(names[int(t)] + "Holder");
    // The previous grid is deleted before its replacement is made; on the first call the slot is
    // nullptr and delete does nothing.
    delete grids_[int(t)];
    grids_[int(t)] = new WorkTableGrid(*sheet_, t, holder);
    grids_[int(t)]->setObjectName(names[int(t)]);
    holder->layout()->addWidget(grids_[int(t)]);
    // Typing a paid amount in any grid updates the receipt value at once.
    connect(grids_[int(t)]->workModel(), &WorkTableModel::paidChanged, this, &CollectionsWindow::showReceiptValue);
  }
  locality_->setText(locality);
  showHeader();
  applyLockedYear();
  // busy_ brackets the date reset so the dateChanged handler skips it, and the explicit rebuild
  // below runs exactly once.
  busy_ = true;
  date_->setDate(context_.clock.today());
  busy_ = false;
  rebuildBalance();
  return true;
}

void CollectionsWindow::showFor(std::int64_t IDGOS, const QString& locality) {
  if (openFor(IDGOS, locality)) exec();
}

void CollectionsWindow::showHeader() {
  // Without a header every label is cleared from a default-constructed header.
  const TaxpayerHeader h = header_.value_or(TaxpayerHeader{});
  name_->setText(h.NUMEP);
  rol_->setText(h.ROL);
  code_->setText(h.CNP);
  // Gives "FIZICA" for a natural person, "JURIDICA" when TIP has any other non-empty value, and an
  // empty text otherwise.
  personType_->setText(h.naturalPerson() ? "FIZICA" : (h.TIP.isEmpty() ? QString() : "JURIDICA"));
  address_->setText(h.ADRESA);
  remarks_->setPlainText(h.OBS);
  const QStringList marks = {h.SCCLAD, h.SCCC, h.SCAUTO, h.SCTI};
  // A mark is checked only when its field, trimmed, is exactly "DA". The comparison is
  // case-sensitive.
  for (int i = 0; i < marks.size(); ++i) exemptions_[i]->setChecked(marks[i].trimmed() == "DA");
  // SCTE is numeric: non-zero checks the mark and shows the amount, so SCTE 150 gives "Teren
  // extrav. 150 lei".
  exemptions_[4]->setChecked(h.SCTE != 0);
  exemptions_[4]->setText(h.SCTE != 0 ? QString("Teren extrav. %1 lei").arg(h.SCTE) : QString("Teren extrav."));
  // The "Fara majorari" caption and value are visible only in the rates' no-penalties mode, but
  // the value text is set either way.
  const bool mode = context_.rates.noPenaltiesMode();
  noPenaltiesCaption_->setVisible(mode);
  noPenalties_->setVisible(mode);
  noPenalties_->setText(h.NOTAX);
}

void CollectionsWindow::rebuildBalance() {
  if (!sheet_) return;
  total_->setText("0");
  try {
    if (header_) {
      // Fresh from the stored tables, also the reductions already granted.
      header_ = readTaxpayerHeader(*context_.database, context_.paths.dataDir, header_->IDGOS).value_or(*header_);
      // The penalty waiver comes from the rates and the taxpayer's NOTAX. The balance is built for
      // the chosen date and person kind.
      sheet_->BuildBalance(penaltiesWaived(context_.rates, header_->NOTAX), date_->date(), header_->naturalPerson(),
                           header_->IDGOS);
    } else {
      sheet_->clear();
    }
  } catch (const std::exception& e) {
    context_.interaction->error(kTitle, sql::message(e));
    // After a failure the sheet is emptied, so the grids and the totals below show nothing owed.
    sheet_->clear();
  }
  refreshGrids();
  total_->setText(QString::number(sheet_->balance().total));
  showReceiptValue();
}

// Relies on the grids that openFor made for the current sheet. It is reached only through
// rebuildBalance, which returns when there is no sheet.
void CollectionsWindow::refreshGrids() {
  for (WorkTable t : {WorkTable::Taxes, WorkTable::OtherTaxes, WorkTable::Debits}) {
    WorkTableGrid* g = grids_[int(t)];
    g->workModel()->reload();
    g->setEnabled(sheet_->rowCount(t) > 0);
    // An empty grid is disabled. Otherwise the current cell goes to the first row's ACHITAT
    // column, where the cashier types the paid amount.
    if (sheet_->rowCount(t) > 0) g->setCurrentIndex(g->model()->index(0, g->workModel()->columnOf("ACHITAT")));
  }
}

void CollectionsWindow::showReceiptValue() {
  // Without a sheet the value shows "0".
  receiptValue_->setText(sheet_ ? QString::number(sheet_->receiptValue()) : QString("0"));
}

QString CollectionsWindow::totalText() const { return total_->text(); }
QString CollectionsWindow::receiptValueText() const { return receiptValue_->text(); }

void CollectionsWindow::openDebtDetails() {
  if (!header_) return;
  DebtDetailsDialog dialog(context_, this);
  dialog.showFor(header_->NUMEP + " - detalii debite", header_->IDGOS);
}

void CollectionsWindow::setReportPresenter(report::ReportPresenter* presenter) {
  // Passing nullptr goes back to the window's own desktop presenter.
  presenter_ = presenter ? presenter : ownPresenter_.get();
}

void CollectionsWindow::operate() {
  if (!sheet_ || !header_) return;
  // The operation gets the sheet's balance with the typed amounts, the header, the date and the
  // same penalty waiver that built the balance.
  const OperationInput input{sheet_->balance(), *header_, date_->date(),
                             penaltiesWaived(context_.rates, header_->NOTAX)};
  if (OperationWindow::operate(context_, input, *presenter_, this)) rebuildBalance();
}

void CollectionsWindow::openWithoutDebt() { PaymentWithoutDebtWindow::run(context_, *presenter_, this); }

void CollectionsWindow::openHistory() {
  if (!header_) return;
  ReceiptHistoryWindow history(context_, *presenter_, this);
  // Cancelling is offered only to users who are not restricted. A true result from Open means the
  // receipts changed, so the balance is rebuilt.
  if (history.Open(header_->NUMEP + " - Istoric chitante.", {header_->IDGOS}, !context_.user.isRestrictedUser()))
    rebuildBalance();
}

void CollectionsWindow::openHistoryWithoutDebt() {
  ReceiptHistoryWindow history(context_, *presenter_, this);
  // An empty id list selects the receipts without debt. Nothing shown here depends on them, so the
  // result is ignored.
  history.Open("FARA DEBIT - Istoric chitante.", {}, !context_.user.isRestrictedUser());
}

// The open editors are closed and the grids deleted before the sheet they are bound to. The slots
// are then nulled, so a later openFor does not delete them a second time.
void CollectionsWindow::done(int result) {
  for (WorkTableGrid* g : grids_) {
    if (!g) continue;
    g->closePersistentEditor(g->currentIndex());
    delete g;
  }
  for (WorkTableGrid*& g : grids_) g = nullptr;
  sheet_.reset();  // the work tables go with the window
  QDialog::done(result);
}

}  // namespace dajdor::collect
