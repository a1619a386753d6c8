/*
 * Holds the extra fields of a fiscal certificate. load() fills them from defaults and choice
 * lists, the user edits them, and request() reads them back as a CertificateRequest after
 * acceptance. The agricultural register directory is kept in registerPath_ apart from its label,
 * so the label can show a placeholder while the request carries the real path, which may be empty.
 * CertificateMemory receives the directory whenever a valid one is located, and the tick box state
 * whenever the dialog closes, by any route. Settings failures are told through the interaction and
 * do not stop the dialog.
 */
#include "enforce/ui/fiscal_certificate_dialog.h"

#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "widgets/dialog_heading_widget.h"
#include "widgets/enter_navigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace dajdor::enforce {
namespace {

// This text is shown in place of an empty register path and is never copied into the request.
const QString kNoRegister = QStringLiteral("Baza de date indisponibila.");
// The locate button's object name, also passed with the register problem so the interaction can
// point to that button.
const QString kLocateName = QStringLiteral("LocalizareRA");

}  // namespace

FiscalCertificateDialog::FiscalCertificateDialog(Interaction& interaction, CertificateMemory& memory, QWidget* parent)
    : QDialog(parent), interaction_(interaction), memory_(memory) {
  setObjectName("TCFiscDet");
  setWindowTitle("Certificat Fiscal Persoana Fizica");
  // The folder choice is held as a replaceable function, set here to the standard folder picker.
  chooseDirectory = [this](const QString& title) { return QFileDialog::getExistingDirectory(this, title); };

  const auto text = [this](const QString& name, int length) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    // A length of 0 leaves the editor's default limit.
    if (length > 0) edit->setMaxLength(length);
    return edit;
  };
  const auto day = [this](const QString& name) {
    auto* edit = new QDateEdit(this);
    edit->setObjectName(name);
    edit->setDisplayFormat("dd.MM.yyyy");
    edit->setCalendarPopup(true);
    return edit;
  };
  const auto pair = [](QWidget* first, const QString& caption, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->addWidget(first, 1);
    row->addWidget(new QLabel(caption));
    row->addWidget(second);
    return row;
  };
  number_ = text("CFNr", 16);
  date_ = day("CFData");
  requestNumber_ = text("CereNr", 16);
  requestDate_ = day("CereData");
  name_ = text("NumePrenume", 0);
  // Shown only; request() does not read it back.
  name_->setReadOnly(true);
  idType_ = new QComboBox(this);
  idType_->setObjectName("CITip");
  idType_->addItems({"C.I.", "B.I."});
  idSeries_ = text("CISeria", 6);
  idNumber_ = text("CINr", 20);
  property_ = new QComboBox(this);
  property_->setObjectName("TipSup");
  property_->setEditable(true);
  property_->setMinimumContentsLength(50);
  located_ = text("SupPoz", 0);
  fromRegister_ = new QCheckBox("Suprafete conform cu Registrul Agricol 2010 - 2014", this);
  fromRegister_->setObjectName("CheckBox1");
  registerDir_ = new QLabel(this);
  registerDir_->setObjectName("CaleRA");
  registerDir_->setFrameShape(QFrame::StyledPanel);
  locate_ = new QPushButton("...", this);
  locate_->setObjectName(kLocateName);
  locate_->setToolTip("Localizati Baza de Date a Registrului Agricol (directorul DATA).");
  purpose_ = new QComboBox(this);
  purpose_->setObjectName("Serveste");
  purpose_->setEditable(true);
  stampDuty_ = text("TimbruVal", 6);
  // Typed input is limited to at most six digits, and an empty field is accepted.
  stampDuty_->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,6}"), stampDuty_));
  stampDuty_->setMaximumWidth(80);
  receiptNumber_ = text("TaxaChitNr", 16);
  receiptDate_ = day("TaxaChitData");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogHeading("Date suplimentare", this));
  auto* form = new QFormLayout;
  form->addRow("Certificat Fiscal   Nr.", pair(number_, "din data", date_));
  form->addRow("ca urmare a cererii   Nr.", pair(requestNumber_, "din data", requestDate_));
  form->addRow(QString(), name_);
  auto* identity = new QHBoxLayout;
  identity->addWidget(idType_);
  identity->addWidget(new QLabel("Seria"));
  identity->addWidget(idSeries_);
  identity->addWidget(new QLabel("Nr."));
  identity->addWidget(idNumber_, 1);
  form->addRow("legitimat cu", identity);
  form->addRow(new QLabel("figureaza inscris in evidentele noastre fiscale cu"));
  form->addRow(property_);
  form->addRow("situata in", located_);
  layout->addLayout(form);

  auto* registerBox = new QGroupBox("Localizare Baza de Date Registru Agricol 2010-2014", this);
  auto* registerLayout = new QVBoxLayout(registerBox);
  auto* tick = new QHBoxLayout;
  tick->addWidget(fromRegister_);
  tick->addWidget(new QLabel("(se preiau automat din Regsitrul Agricol)."), 1);
  registerLayout->addLayout(tick);
  auto* where = new QHBoxLayout;
  where->addWidget(registerDir_, 1);
  where->addWidget(locate_);
  registerLayout->addLayout(where);
  layout->addWidget(registerBox);

  auto* closing = new QFormLayout;
  closing->addRow("Prezentul serveste la", purpose_);
  auto* duty = new QHBoxLayout;
  duty->addWidget(stampDuty_);
  duty->addWidget(new QLabel("lei"));
  duty->addStretch(1);
  closing->addRow("Taxa de timbru de", duty);
  closing->addRow("Achitat cu Chitanta Nr.", pair(receiptNumber_, "din data", receiptDate_));
  layout->addLayout(closing);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* chosen = new QPushButton("Am ales", this);
  chosen->setObjectName("AmAles");
  auto* cancel = new QPushButton("Renunt", this);
  cancel->setObjectName("Renunt");
  buttons->addWidget(chosen);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  connect(chosen, &QPushButton::clicked, this, &FiscalCertificateDialog::confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(locate_, &QPushButton::clicked, this, &FiscalCertificateDialog::locateRegister);
  connect(fromRegister_, &QCheckBox::toggled, this, &FiscalCertificateDialog::registerBoxToggled);
  // Enter on the receipt date, the last field, confirms just as "Am ales" does.
  auto* enter = new EnterNavigation(this);
  enter->setFinalAction(receiptDate_, [this] { confirm(); });
}

void FiscalCertificateDialog::load(const QString& name, const CertificateRequest& defaults, const QStringList& choices,
                                   const QStringList& purposes) {
  name_->setText(name);
  number_->setText(defaults.number);
  date_->setDate(defaults.date);
  requestNumber_->setText(defaults.requestNumber);
  requestDate_->setDate(defaults.requestDate);
  idType_->setCurrentText(defaults.idType);
  idSeries_->setText(defaults.idSeries);
  idNumber_->setText(defaults.idNumber);
  property_->clear();
  property_->addItems(choices);
  // The first property choice is preselected; the combo is editable, so the final text may differ
  // from every choice.
  property_->setCurrentIndex(0);
  located_->setText(defaults.located);
  registerPath_ = defaults.registerDir;
  // The label shows the placeholder while registerPath_ keeps the empty path.
  registerDir_->setText(registerPath_.isEmpty() ? kNoRegister : registerPath_);
  // The toggle is already connected, so restoring a remembered tick runs registerBoxToggled; if
  // the stored directory is no longer a register, the box is turned off and a problem is shown.
  fromRegister_->setChecked(defaults.fromRegister);
  purpose_->clear();
  purpose_->addItems(purposes);
  // Because the combo is editable, a remembered purpose that is not in the list still shows as its
  // text.
  purpose_->setCurrentText(defaults.purpose);
  stampDuty_->setText(defaults.stampDuty);
  receiptNumber_->setText(defaults.receiptNumber);
  receiptDate_->setDate(defaults.receiptDate);
  number_->setFocus();
}

CertificateRequest FiscalCertificateDialog::request() const {
  CertificateRequest r;
  r.number = number_->text().trimmed();
  r.date = date_->date();
  r.requestNumber = requestNumber_->text().trimmed();
  r.requestDate = requestDate_->date();
  r.idType = idType_->currentText();
  r.idSeries = idSeries_->text().trimmed();
  r.idNumber = idNumber_->text().trimmed();
  r.property = property_->currentText();
  r.located = located_->text().trimmed();
  r.fromRegister = fromRegister_->isChecked();
  r.registerDir = registerPath_;
  // The purpose goes through CleanSpaces here, the property is cleaned in confirm, and the other
  // text fields are only trimmed.
  r.purpose = CleanSpaces(purpose_->currentText());
  r.stampDuty = stampDuty_->text();
  r.receiptNumber = receiptNumber_->text().trimmed();
  r.receiptDate = receiptDate_->date();
  return r;
}

void FiscalCertificateDialog::confirm() {
  // The property text is cleaned before acceptance, so request() returns the same text the user
  // sees.
  property_->setCurrentText(CleanSpaces(property_->currentText()));
  accept();
}

void FiscalCertificateDialog::registerBoxToggled(bool ticked) {
  // Unticking, or ticking with a valid directory, passes silently. Resetting the box emits
  // toggled(false), which returns here at once.
  if (!ticked || isRegisterDirectory(registerPath_)) return;
  interaction_.problem("Baza de date Registru Agricol nedisponibila!", kLocateName);
  fromRegister_->setChecked(false);
}

void FiscalCertificateDialog::locateRegister() {
  QString dir = chooseDirectory("Indicati baza de date RA 2010-2014");
  if (dir.isEmpty()) return;
  while (dir.size() > 1 && (dir.endsWith('/') || dir.endsWith('\\'))) dir.chop(1);
  if (!isRegisterDirectory(dir)) {
    interaction_.error("Cale Baza de date RA 2010", "Calea indicata nu este corecta!");
    return;
  }
  // The path is remembered before it is shown; if saving fails, the dialog keeps the previous
  // path.
  try {
    memory_.rememberRegisterDir(dir);
  } catch (const std::exception& e) {
    interaction_.error("Cale Baza de date RA 2010", sql::message(e));
    return;
  }
  registerPath_ = dir;
  registerDir_->setText(dir);
}

// done() is overridden so the tick state is saved on accept, reject and window close alike. A save
// error is told, but the dialog still closes.
void FiscalCertificateDialog::done(int result) {
  try {
    memory_.rememberRegisterBox(fromRegister_->isChecked());
  } catch (const std::exception& e) {
    interaction_.error(windowTitle(), sql::message(e));
  }
  QDialog::done(result);
}

}  // namespace dajdor::enforce
