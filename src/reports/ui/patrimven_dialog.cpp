/*
 * Collects the declarant for the PatrimVen XML and drives its export. ShowPatrimVenExport requires
 * the fiscal code first and presets the dialog with the remembered declarant. It stores the
 * accepted declarant back into the settings before asking for the file, then hands everything to
 * ExportPatrimVen. Inside the dialog, create checks the typed fields and stores the result in
 * checked_, which ask returns only when the dialog was accepted.
 */
#include "reports/ui/patrimven_dialog.h"

#include "reports/patrimven_export.h"
#include "session/app_context.h"
#include "store/settings_file.h"
#include "store/version.h"
#include "widgets/bold_label.h"
#include "widgets/enter_navigation.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor::reports {
namespace {

// Each declarant field takes at most 100 characters.
constexpr int kFieldLength = 100;

QLineEdit* field(const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(kFieldLength);
  edit->setMinimumWidth(260);
  return edit;
}

}  // namespace

PatrimVenDialog::PatrimVenDialog(Interaction& interaction, QWidget* parent)
    : QDialog(parent), interaction_(interaction) {
  setObjectName("TANAFF");
  setWindowTitle("XML ANAF - PatrimVen");
  setModal(true);
  QLabel* heading = boldLabel("Creare fisier XML pentru raportare ANAF", 2, this);
  heading->setAlignment(Qt::AlignCenter);
  auto* group = new QGroupBox("Declarant", this);
  name_ = field("NumeD", group);
  firstName_ = field("PrenumeD", group);
  function_ = field("FunctieD", group);
  auto* form = new QFormLayout(group);
  form->addRow("Nume", name_);
  form->addRow("Prenume", firstName_);
  form->addRow("Functia", function_);

  create_ = new QPushButton("Creaza XML", this);
  create_->setObjectName("CreazaXML");
  // Neither button is auto-default, so Enter in a field does not press a button directly;
  // EnterNavigation below decides what Enter does.
  create_->setAutoDefault(false);
  auto* cancel = new QPushButton("Renunt", this);
  cancel->setObjectName("Renunt");
  cancel->setAutoDefault(false);
  connect(create_, &QPushButton::clicked, this, &PatrimVenDialog::create);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(create_);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(group);
  layout->addLayout(buttons);

  auto* enter = new EnterNavigation(this);
  // Enter on the function field, the last one, clicks "Creaza XML", so that path goes through the
  // same check.
  enter->setFinalAction(function_, [this] { create_->click(); });
}

std::optional<Declarant> PatrimVenDialog::ask(const Declarant& remembered) {
  name_->setText(remembered.name);
  firstName_->setText(remembered.firstName);
  function_->setText(remembered.function);
  name_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return checked_;
}

void PatrimVenDialog::create() {
  Declarant typed{name_->text(), firstName_->text(), function_->text()};
  // On a failed check the dialog stays open. On success the fields are rewritten from `typed`, so
  // they show exactly what is stored and returned.
  if (!checkDeclarant(typed, interaction_)) return;
  name_->setText(typed.name);
  firstName_->setText(typed.firstName);
  function_->setText(typed.function);
  checked_ = typed;
  accept();
}

void ShowPatrimVenExport(AppContext& context, SettingsFile& settings, PatrimVenDialog& dialog, QWidget* parent) {
  Interaction& ui = *context.interaction;
  if (!requireFiscalCode(context.rates, ui)) return;
  const std::optional<Declarant> declarant = dialog.ask(rememberedDeclarant(settings));
  if (!declarant) return;
  // The declarant is remembered before the file dialog, so it is kept even if saving is then
  // cancelled.
  rememberDeclarant(settings, *declarant);
  const QString file = QFileDialog::getSaveFileName(parent, "Salvare XML PatrimVen", {}, "Fisiere XML (*.xml)");
  if (file.isEmpty()) return;
  ExportPatrimVen({*context.database, context.paths.dataDir, context.rates, settings, context.clock.today(), kWorkYear},
                  *declarant, file, ui);
}

}  // namespace dajdor::reports
