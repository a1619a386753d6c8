// TSomConfirm "Confirmare Somatie - Titlu": the lines a summons would hold,
// shown before it is issued.
#pragma once

#include "enforce/summons_rows.h"
#include "store/interaction.h"

#include <QDialog>

class QLabel;

namespace dajdor {
class RecordGrid;
}

namespace dajdor::enforce {

class SummonsConfirmDialog : public QDialog {
  Q_OBJECT
 public:
  SummonsConfirmDialog(Interaction& interaction, QWidget* parent = nullptr);

  // Shows the lines; true when the operator issues them ("Arata").
  bool confirm(const SummonsRows& rows);
  void fill(const SummonsRows& rows);
  RecordGrid* grid() const { return grid_; }

 private:
  Interaction& interaction_;
  RecordGrid* grid_;
  QLabel* total_;
  SummonsRows rows_;
};

}  // namespace dajdor::enforce
