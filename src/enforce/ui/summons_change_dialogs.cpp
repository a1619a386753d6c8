/*
 * Builds the two dialogs that change one summons of the register: one records when and how it was
 * communicated, the other cancels it with a reason. Both show the summons read-only above their
 * inputs and keep only its IDSOM. On save they call ConfirmSummons or CancelSummons against the
 * database. A returned problem is shown and leaves the dialog open, a thrown exception is reported
 * as a message, and only a stored change accepts. The caller learns of the change only from the
 * accepted result.
 */
#include "enforce/ui/summons_change_dialogs.h"

#include "session/app_context.h"
#include "store/sql_helpers.h"
#include "widgets/bold_label.h"
#include "widgets/date_time_typing.h"
#include "widgets/save_cancel_row.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dajdor::enforce {
namespace {

// The summons the dialog is about, read only, above its inputs.
QFormLayout* summonsShown(QDialog* dialog, const SummonsRegisterRow& row) {
  auto* form = new QFormLayout;
  form->addRow("Nume si prenume", new QLabel(row.NUMEP, dialog));
  form->addRow("ROL unic", new QLabel(row.ROL, dialog));
  form->addRow("Somatia Nr.", new QLabel(QString::number(row.summons.NR), dialog));
  // The date is fetched by its register field name, so it reads as the register shows it.
  form->addRow("din data", new QLabel(registerCell(row, "DINDATAS"), dialog));
  return form;
}

// A change refused by the rules: shown at its input, or as a message.
void tell(AppContext& context, const collect::Problem& problem) {
  // A problem marked as a message goes to an error box with its own title; any other is shown
  // against the input it names.
  if (problem.isMessage()) context.interaction->error(problem.title, problem.text);
  else context.interaction->problem(problem.text, problem.field);
}

}  // namespace

CommunicationDialog::CommunicationDialog(AppContext& context, const SummonsRegisterRow& row, QWidget* parent)
    : QDialog(parent),
      context_(context),
      IDSOM_(row.summons.IDSOM),
      date_(new QDateEdit(earliestCommunication(row.summons), this)),
      way_(new QComboBox(this)) {
  setObjectName("TConfirmareF");
  setWindowTitle("Confirmare");
  QFormLayout* form = summonsShown(this, row);
  date_->setObjectName("DataConf");
  date_->setDisplayFormat("dd.MM.yyyy");
  date_->setCalendarPopup(true);
  letDigitsOverwriteSections(date_);
  form->addRow("Data confirmarii", date_);
  way_->setObjectName("TipConf");
  way_->addItems(summonsWays());
  form->addRow("Mod de confirmare", way_);
  layOutEditor(this, boldLabel("Confirmare Somatie - Titlu", 2, this), form, way_, [this] {
    try {
      // Rules that refuse the confirmation come back as a problem; database failures arrive as
      // exceptions and also leave the dialog open.
      const auto problem = ConfirmSummons(*context_.database, context_.paths.dataDir, IDSOM_, date_->date(),
                                          way_->currentText());
      if (problem) tell(context_, *problem);
      else accept();
    } catch (const std::exception& e) {
      context_.interaction->error(windowTitle(), sql::message(e));
    }
  });
  resize(420, sizeHint().height());
}

CancellationDialog::CancellationDialog(AppContext& context, const SummonsRegisterRow& row, QWidget* parent)
    : QDialog(parent), context_(context), IDSOM_(row.summons.IDSOM), reason_(new QComboBox(this)) {
  setObjectName("TSomAnul");
  setWindowTitle("Anulare Somatie");
  QFormLayout* form = summonsShown(this, row);
  reason_->setObjectName("Motiv");
  reason_->setEditable(true);
  // If the reasons cannot be read, the error is shown and the combo stays empty but editable, so a
  // reason can still be typed.
  try {
    reason_->addItems(cancellationReasons(*context_.database, context_.paths.dataDir));
  } catch (const std::exception& e) {
    context_.interaction->error(windowTitle(), sql::message(e));
  }
  // The summons' current OBS is preselected, so an existing reason reappears for editing.
  reason_->setCurrentText(row.summons.OBS);
  // The typed reason is capped at kReasonLength characters.
  reason_->lineEdit()->setMaxLength(kReasonLength);
  form->addRow("Motivul anularii", reason_);
  layOutEditor(this, boldLabel("Anulare Somatie - Titlu", 2, this), form, reason_, [this] {
    try {
      const auto problem = CancelSummons(*context_.database, context_.paths.dataDir, IDSOM_, reason_->currentText());
      if (problem) tell(context_, *problem);
      else accept();
    } catch (const std::exception& e) {
      context_.interaction->error(windowTitle(), sql::message(e));
    }
  });
  resize(460, sizeHint().height());
}

}  // namespace dajdor::enforce
