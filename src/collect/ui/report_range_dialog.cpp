/*
 * Collects the village, the ROL range, the calculation date and the first registration number and
 * date for a report run. prepare writes the title into the heading and refills the village list
 * from the database. ask runs prepare and then the dialog. confirm, from the button or from Enter
 * on the last date, checks the village and ROL range before accepting. The widgets are built once
 * and prepare resets only the village, so the other entries carry over between openings. The
 * accessors read the widgets directly and are meant to be read after ask returns true.
 */
#include "collect/ui/report_range_dialog.h"

#include "widgets/dialog_heading_widget.h"
#include "collect/selection_rules.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "widgets/enter_navigation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace dajdor::collect {

ReportRangeDialog::ReportRangeDialog(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("TPerSelect");
  setWindowTitle("Rapoarte");
  auto* layout = new QVBoxLayout(this);
  QWidget* heading = dialogHeading(QString(), this);
  // The title goes into the label that dialogHeading creates under the object name Heading, so
  // prepare can change it on each opening.
  heading_ = heading->findChild<QLabel*>("Heading");
  layout->addWidget(heading);
  auto* form = new QFormLayout;
  village_ = new QComboBox(this);
  village_->setObjectName("SATUL");
  const auto digits = [this](const QString& name, int length) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    // The validator admits only digits, and an empty field is allowed. The ROL accessors therefore
    // see digits or nothing.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), edit));
    return edit;
  };
  rol0_ = digits("ROL0", 6);
  rol1_ = digits("ROL1", 6);
  const auto day = [this](const QString& name) {
    // Both date fields start at the application clock's date when the dialog is built, not each
    // time it opens.
    auto* edit = new QDateEdit(context_.clock.today(), this);
    edit->setObjectName(name);
    edit->setDisplayFormat("dd.MM.yyyy");
    edit->setCalendarPopup(true);
    return edit;
  };
  date_ = day("DataAzi");
  number_ = new QLineEdit(this);
  number_->setObjectName("NrInreg");
  number_->setMaxLength(10);
  numberDate_ = day("DataInreg");
  form->addRow("Localitatea", village_);
  form->addRow("incepand cu numarul de ROL", rol0_);
  form->addRow("pana la numarul de ROL", rol1_);
  form->addRow("Situatia se va calcula la data de", date_);
  layout->addLayout(form);
  auto* registration = new QGroupBox("Numere de inregistrare", this);
  auto* regForm = new QFormLayout(registration);
  regForm->addRow("incepand cu nr.", number_);
  regForm->addRow("din data", numberDate_);
  layout->addWidget(registration);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* report = new QPushButton("Raporteaza", this);
  report->setObjectName("Raporteaza");
  auto* cancel = new QPushButton("Renunt", this);
  buttons->addWidget(report);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(report, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* enter = new EnterNavigation(this);
  enter->setFinalAction(numberDate_, [this] { confirm(); });
}

bool ReportRangeDialog::prepare(const QString& title) {
  heading_->setText(title);
  QStringList villages;
  try {
    // On failure the error is reported, the old village list stays, and the dialog is not shown.
    villages = reportVillages(*context_.database, context_.paths.dataDir);
  } catch (const std::exception& e) {
    context_.interaction->error(windowTitle(), sql::message(e));
    return false;
  }
  village_->clear();
  village_->addItems(villages);
  // An empty list selects index -1, so village() returns an empty string for the check to judge.
  village_->setCurrentIndex(villages.isEmpty() ? -1 : 0);
  return true;
}

// exec runs only when prepare succeeded, so a failed read never shows the dialog.
bool ReportRangeDialog::ask(const QString& title) { return prepare(title) && exec() == QDialog::Accepted; }

bool ReportRangeDialog::confirm() {
  if (const auto problem = reportRangeProblem(village(), firstRol(), lastRol())) {
    // The check's text and field are passed to the interaction, and the dialog stays open.
    context_.interaction->problem(problem->text, problem->field);
    return false;
  }
  accept();
  return true;
}

QString ReportRangeDialog::village() const { return village_->currentText(); }
// An empty field converts to 0. Six digits at most always fit in 64 bits, for example "000123"
// gives 123.
std::int64_t ReportRangeDialog::firstRol() const { return rol0_->text().toLongLong(); }
std::int64_t ReportRangeDialog::lastRol() const { return rol1_->text().toLongLong(); }
QDate ReportRangeDialog::calculationDate() const { return date_->date(); }
// Trimmed, so blanks around a typed number are not passed on.
QString ReportRangeDialog::firstRegistrationNumber() const { return number_->text().trimmed(); }
QDate ReportRangeDialog::registrationDate() const { return numberDate_->date(); }

}  // namespace dajdor::collect
