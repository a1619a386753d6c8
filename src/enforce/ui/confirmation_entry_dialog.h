// TAlegeROLF "Alege un ROL" in confirmation mode: the taxpayer chosen by
// village and name, and the received debt's confirmation fields; its button
// opens TConFRSet to set the next confirmation number.
#pragma once

#include "enforce/confirmations.h"
#include "enforce/taxpayer_choice.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace dajdor {
struct AppContext;
class NumericEdit;
}  // namespace dajdor

namespace dajdor::enforce {

class ConfirmationEntryDialog : public QDialog {
  Q_OBJECT
 public:
  ConfirmationEntryDialog(AppContext& context, EnforcementContext& enforcement, const QString& title,
                          QWidget* parent = nullptr);

  ConfirmationEntry entry() const;
  // "Am ales": stores the confirmation; false when refused at an input.
  bool store();
  void showNextNumber();
  QComboBox* village() const { return village_; }
  QComboBox* taxpayer() const { return taxpayer_; }

 private:
  void fillTaxpayers();
  QDateEdit* dateEdit(const char* name);

  AppContext& context_;
  EnforcementContext& enforcement_;
  QList<TaxpayerChoice> choices_;
  QList<ClassificationItem> classifications_;
  QComboBox* village_;
  QComboBox* taxpayer_;
  QLabel* number_;
  NumericEdit* amount_;
  QDateEdit* date_;
  NumericEdit* bordereau_;
  QDateEdit* bordereauDate_;
  QComboBox* classification_;
  QLineEdit* addressee_;
  QLineEdit* addresseeLocality_;
  QLineEdit* addresseeAddress_;
  NumericEdit* letter_;
  QDateEdit* letterDate_;
};

// TConFRSet "Stabileste numarul Confirmarii"; true when a number was stored.
bool setNextNumberIn(AppContext& context, EnforcementContext& enforcement, QWidget* parent);

}  // namespace dajdor::enforce
