// TSelGrupa: the tax group of a listing, only the roles with a balance, the
// person type.
#pragma once

#include "reports/listing_selection.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace dajdor::reports {

class GroupSelectionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GroupSelectionDialog(QWidget* parent = nullptr);

  // The caption and the groups (the first one chosen); the other inputs reset.
  void prepare(const QString& caption, const QStringList& groups);
  ListingSelection selection() const;

 private:
  QComboBox* group_;
  QCheckBox* withBalance_;
  QComboBox* type_;
};

}  // namespace dajdor::reports
