// `TImportExec`: the takeover's status text and progress bar, and the
// takeover itself, started by a one-shot timer once the window is on screen
// (FacImport's window). `takeOverPreviousYear` is the whole offer after the
// question of the login: the choice, the takeover, its report.
#pragma once

#include "newyear/new_year_takeover.h"
#include "store/interaction.h"

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;
class QTimer;

namespace dajdor::newyear {

struct TakeoverRequest {
  QString oldDir, dataDir;
  int workYear = 0;
  TakeoverOptions options;
};

class ImportExecWindow : public QDialog, public Interaction {
  Q_OBJECT
 public:
  // Messages of the takeover go to `ui`; the status and the bar are its own.
  explicit ImportExecWindow(Interaction& ui, QWidget* parent = nullptr);

  // Shows the window, takes over and closes it; the result, or nullopt when
  // the takeover failed (`failure()` says why).
  std::optional<TakeoverResult> run(const TakeoverRequest& request);
  const QString& failure() const { return failure_; }

  QLabel* status() const { return status_; }
  QProgressBar* bar() const { return bar_; }

  int message(const QString& title, const QString& text, int buttons, MessageKind kind) override;
  void problem(const QString& text, const QString& field) override;
  void progressStart(const QString& text, int maximum) override;
  void progressStep(int steps) override;
  void progressEnd() override {}

 signals:
  // The takeover is about to start: the window is on screen.
  void started();

 private:
  void takeOver();

  Interaction& ui_;
  QLabel* status_;
  QProgressBar* bar_;
  QTimer* start_;
  TakeoverRequest request_;
  std::optional<TakeoverResult> result_;
  QString failure_;
};

// The previous year's takeover offered at the first administrator login:
// "Initializare An Nou", then the takeover into `dataDir`; failures and the
// purchases or sales not taken over are told through `ui`. True when the new
// year is in place.
bool takeOverPreviousYear(const QString& oldDir, const QString& dataDir, int workYear, Interaction& ui,
                          QWidget* parent);

}  // namespace dajdor::newyear
