// TFAlegeROL ("Listare"): the village, the role range, the person type, the
// check box and the calculation date of a listing, as the caller shows them.
#pragma once

#include "reports/listing_selection.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace dajdor {
class Interaction;
}

namespace dajdor::reports {

struct RolesDialogShape {
  QString heading;                                                    // replaces "Alegeti ROL-urile"
  QString checkCaption = QStringLiteral("Inclusiv gospodariile fara patrimoniu");
  bool personType = true, checkBox = true, date = false;
};

class RolesSelectionDialog : public QDialog {
  Q_OBJECT
 public:
  RolesSelectionDialog(Interaction& interaction, QWidget* parent = nullptr);

  // Fills the inputs for one listing: the villages (" * toate *" first and
  // chosen), ranges at 0, the date at 31 December of `workYear`.
  void prepare(const RolesDialogShape& shape, const QStringList& villages, int workYear);
  // "Listeaza": false, with "Interval incorect!" at ROL0, for an upside-down range.
  bool confirm();
  ListingSelection selection() const;

 private:
  Interaction& interaction_;
  RolesDialogShape shape_;
  QLabel* heading_;
  QComboBox* village_;
  QLineEdit* rol0_;
  QLineEdit* rol1_;
  QComboBox* type_;
  QCheckBox* check_;
  QDateEdit* date_;
};

}  // namespace dajdor::reports
