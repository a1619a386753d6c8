/*
 * Shows the register of received-debt confirmations. It reads every confirmation, filters them in
 * memory by the role and name search fields, and shows the result in a grid whose rows map one to
 * one to shown_. Add, delete and print act on the grid's current row through shown_; add and a
 * successful delete then read the register again. The window owns its settings file and
 * enforcement context and hands them to the entry dialog and to the delete and print operations.
 */
#include "enforce/ui/confirmation_register_window.h"

#include "enforce/confirmation_document.h"
#include "enforce/ui/confirmation_entry_dialog.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "widgets/bold_label.h"
#include "widgets/desktop_open.h"
#include "widgets/record_grid.h"
#include "widgets/record_grid_widget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::enforce {
namespace {

// Sixteen columns, each a caption with its group; their order must match cellsOf value by value.
QList<RecordColumn> gridColumns() {
  return {{"Numarul", "Confirmare"},  {"Din data", "Confirmare"},     {"Suma", "Confirmare"},
          {"Numarul", "Borderou"},    {"Din data", "Borderou"},       {"ROL", "Titular"},
          {"Numele si prenumele", "Titular"}, {"Localitatea", "Titular"}, {"Adresa", "Titular"},
          {"Nume si prenume", "Destinatar"},  {"Localitatea", "Destinatar"}, {"Adresa", "Destinatar"},
          {"Cod", "Clasificare bugetara"},    {"Natura", "Clasificare bugetara"}, {"Numarul", "Adresa"},
          {"Din data", "Adresa"}};
}

// Numbers are cast to qint64 so the variants hold 64-bit integers; dates go through documentDate.
QVariantList cellsOf(const Confirmation& c) {
  return {qint64(c.NRCONF), documentDate(c.DATACONF), qint64(c.SUMA), qint64(c.BORDNR), documentDate(c.BORDATA),
          c.ROL, c.NUMEP, c.SATUL, c.ADRESA, c.NUMEDEST, c.LOCDEST, c.ADRDEST, c.CODCL, c.NATCL, qint64(c.ADRNR),
          documentDate(c.ADRDATA)};
}

}  // namespace

// Members are initialized in declaration order, so settings_ exists before enforcement_ is built
// from it.
ConfirmationRegisterWindow::ConfirmationRegisterWindow(AppContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      settings_(context.paths.dataFile(SettingsFile::kFileName)),
      enforcement_{*context.database, context.paths.dataDir, settings_, context.rates, context.user.name},
      grid_(new RecordGrid(gridColumns(), this)),
      role_(new QLineEdit(this)),
      name_(new QLineEdit(this)) {
  setObjectName("TConfDeb");
  setWindowTitle("Confirmare Debite");
  auto* layout = new QVBoxLayout(this);
  auto* search = new QHBoxLayout;
  search->addWidget(boldLabel("Cautare dupa", 1, this));
  role_->setObjectName("ROLF");
  role_->setMaxLength(9);
  name_->setObjectName("NumePF");
  name_->setMaxLength(40);
  search->addWidget(new QLabel("ROL", this));
  search->addWidget(role_);
  search->addWidget(new QLabel("Nume si prenume", this));
  search->addWidget(name_, 1);
  layout->addLayout(search);
  grid_->setObjectName("Confirmari");
  // Column 6 is the taxpayer's name.
  grid_->stretchColumn(6);
  layout->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  const auto button = [&](const char* name, const char* caption, void (ConfirmationRegisterWindow::*action)()) {
    QPushButton* b = plainButton(name, caption, this);
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, action);
  };
  button("AdaugaConfirmare", "&Adauga Confirmare", &ConfirmationRegisterWindow::add);
  button("StergeConfirmare", "&Sterge Confirmare", &ConfirmationRegisterWindow::remove);
  button("ListeazaConfirmare", "&Listeaza Confirmare", &ConfirmationRegisterWindow::print);
  buttons->addStretch();
  QPushButton* close = plainButton("Inchide", "&Inchide", this);
  buttons->addWidget(close);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(buttons);
  // Each keystroke in either search field reads the whole register again and filters it anew.
  for (QLineEdit* field : {role_, name_}) connect(field, &QLineEdit::textChanged, this, [this] { reload(); });
  resize(1300, 560);
}

void ConfirmationRegisterWindow::showRegister() {
  role_->clear();
  name_->clear();
  reload();
  exec();
}

// If the read fails, the error is told and the grid shows no rows. For example, name "pop" keeps
// "POPESCU ION" but drops "ION POP". When IDCONF is not among the kept rows, as with the default
// 0, the last row is selected, and an empty result passes -1.
void ConfirmationRegisterWindow::reload(std::int64_t IDCONF) {
  QList<Confirmation> all;
  try {
    all = readConfirmations(*context_.database, context_.paths.dataDir);
  } catch (const std::exception& e) {
    context_.interaction->error(windowTitle(), sql::message(e));
  }
  // The search: the role exactly, the name by its beginning.
  const QString role = role_->text().trimmed(), name = name_->text().trimmed();
  shown_.clear();
  QList<QVariantList> records;
  int select = -1;
  for (const Confirmation& c : all) {
    if (!role.isEmpty() && c.ROL != role) continue;
    if (!name.isEmpty() && !c.NUMEP.startsWith(name, Qt::CaseInsensitive)) continue;
    // The index is taken before the append, so it equals the row's position in shown_ and in the
    // grid.
    if (c.IDCONF == IDCONF) select = int(shown_.size());
    shown_.append(c);
    records.append(cellsOf(c));
  }
  grid_->setRecords(records, select >= 0 ? select : int(records.size()) - 1);
}

std::optional<Confirmation> ConfirmationRegisterWindow::current() const {
  const int r = grid_->currentRecord();
  // No selection, or a grid row with no match in shown_, yields nothing.
  if (r < 0 || r >= shown_.size()) return std::nullopt;
  return shown_[r];
}

void ConfirmationRegisterWindow::add() {
  ConfirmationEntryDialog dialog(context_, enforcement_, "Adaugare Confirmare de primire debit", this);
  if (dialog.exec() != QDialog::Accepted) return;
  role_->clear();
  name_->clear();
  reload();
}

void ConfirmationRegisterWindow::remove() {
  const auto row = current();
  try {
    // With no current row, 0 is passed and DeleteConfirmation decides what happens. The grid is
    // read again only when the deletion is reported as done.
    if (DeleteConfirmation(enforcement_, row ? row->IDCONF : 0, *context_.interaction)) reload();
  } catch (const std::exception& e) {
    context_.interaction->error("Stergere Confirmare", sql::message(e));
  }
}

void ConfirmationRegisterWindow::print() {
  const auto row = current();
  // Without a selected row, printing does nothing and tells nothing.
  if (!row) return;
  TRTFReplace document(openWithDesktop);
  // The destination is picked before any document work, and a refusal is told under the print
  // title.
  if (!document.ChooseDestination(context_.paths.appFile("Confirm"))) {
    context_.interaction->error("Listare Confirmare de primire a debitelor", document.errorText());
    return;
  }
  try {
    PrintConfirmation(document, enforcement_, row->IDCONF, *context_.interaction);
  } catch (const std::exception& e) {
    context_.interaction->error("Listare Confirmare de primire a debitelor", sql::message(e));
  }
}

}  // namespace dajdor::enforce
