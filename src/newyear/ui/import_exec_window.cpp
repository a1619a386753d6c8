/*
 * Runs the takeover inside a modal window that shows its progress. run resets the state, arms a
 * single-shot timer and enters exec. When the timer fires inside that event loop, takeOver calls
 * FacImport with the window itself as the Interaction, so progress calls update the label and bar
 * while messages pass on to the caller's Interaction. takeOverPreviousYear chains the option
 * dialog, this window and the final report.
 */
#include "newyear/ui/import_exec_window.h"

#include "newyear/ui/import_select_dialog.h"
#include "store/sql_helpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace dajdor::newyear {
namespace {

const QString kInitialStatus = QStringLiteral("Initializare...");

}  // namespace

ImportExecWindow::ImportExecWindow(Interaction& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setObjectName("TImportExec");
  setWindowTitle("Initializare An Nou");
  setModal(true);
  status_ = new QLabel(kInitialStatus, this);
  status_->setObjectName("Status");
  status_->setAlignment(Qt::AlignCenter);
  QFont bold = status_->font();
  bold.setBold(true);
  status_->setFont(bold);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("Bara");
  // A range of 0 to 1 at value 0 shows an empty bar until the first progressStart.
  bar_->setRange(0, 1);
  bar_->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 16);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  setFixedSize(440, 96);

  start_ = new QTimer(this);
  start_->setSingleShot(true);
  // The 100 ms delay lets exec show the window before FacImport blocks the event loop.
  start_->setInterval(100);
  connect(start_, &QTimer::timeout, this, &ImportExecWindow::takeOver);
}

std::optional<TakeoverResult> ImportExecWindow::run(const TakeoverRequest& request) {
  request_ = request;
  // Clearing the earlier result and failure lets one window run more than once. An empty result_
  // is how run reports a failure.
  result_.reset();
  failure_.clear();
  status_->setText(kInitialStatus);
  bar_->setRange(0, 1);
  bar_->setValue(0);
  start_->start();  // enabled just before the window shows, so it is on screen when the work begins
  exec();
  return result_;
}

void ImportExecWindow::takeOver() {
  start_->stop();
  emit started();
  try {
    // Passing *this sends FacImport's progress to this window's label and bar. Its messages and
    // problems go on to ui_.
    result_ = FacImport(request_.oldDir, request_.dataDir, request_.workYear, request_.options, *this);
  } catch (const std::exception& e) {
    failure_ = sql::message(e);
  }
  // accept ends the exec started in run, whether the takeover succeeded or failed. Success is told
  // by result_ alone.
  accept();
}

int ImportExecWindow::message(const QString& title, const QString& text, int buttons, MessageKind kind) {
  return ui_.message(title, text, buttons, kind);
}

void ImportExecWindow::problem(const QString& text, const QString& field) { ui_.problem(text, field); }

void ImportExecWindow::progressStart(const QString& text, int maximum) {
  status_->setText(text);
  // A maximum below 1 is raised to 1, so a step with nothing to count still has a valid range.
  bar_->setRange(0, std::max(maximum, 1));
  bar_->setValue(0);
  // Excluding user input repaints the label and bar while FacImport holds the event loop, without
  // letting clicks or keys act on the window mid-takeover.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ImportExecWindow::progressStep(int steps) {
  // Steps past the maximum are held at the maximum.
  bar_->setValue(std::min(bar_->value() + steps, bar_->maximum()));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool takeOverPreviousYear(const QString& oldDir, const QString& dataDir, int workYear, Interaction& ui,
                          QWidget* parent) {
  const QString title = QStringLiteral("Import date %1").arg(workYear - 1);
  ImportSelectDialog select(workYear - 1, parent);
  const std::optional<TakeoverOptions> options = select.ask();
  // Cancelling the choice leaves both directories untouched and returns false.
  if (!options) return false;
  ImportExecWindow window(ui, parent);
  const std::optional<TakeoverResult> result = window.run({oldDir, dataDir, workYear, *options});
  if (!result) {
    // The "\r" puts the reassurance that the new year's data is unchanged on its own line after
    // the failure's text.
    ui.error(title, window.failure() + "\rDatele anului " + QString::number(workYear) + " au ramas neschimbate.");
    return false;
  }
  QStringList notTaken;
  for (const TakeoverProblem& p : result->problems) notTaken.append(p.text());
  if (!notTaken.isEmpty())
    ui.message(title, "Cumpararile si vanzarile de mai jos nu au fost trecute in pagini:\r" + notTaken.join('\r'),
               Button::Ok, MessageKind::Warning);
  // A closing mark that could not be written is only a warning: the new year is already in place,
  // so the result is still true.
  if (!result->closingProblem.isEmpty()) ui.message(title, result->closingProblem, Button::Ok, MessageKind::Warning);
  return true;
}

}  // namespace dajdor::newyear
