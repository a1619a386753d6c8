// The register's two changes of a summons: TConfirmareF "Confirmare" (the day
// and way it was communicated) and TSomAnul "Anulare Somatie" (its reason).
// Each stores on "Memoreaza" and closes accepted.
#pragma once

#include "enforce/summons_register.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QFormLayout;

namespace dajdor {
struct AppContext;
}

namespace dajdor::enforce {

class CommunicationDialog : public QDialog {
  Q_OBJECT
 public:
  CommunicationDialog(AppContext& context, const SummonsRegisterRow& row, QWidget* parent = nullptr);
  QDateEdit* date() const { return date_; }
  QComboBox* way() const { return way_; }

 private:
  AppContext& context_;
  std::int64_t IDSOM_;
  QDateEdit* date_;
  QComboBox* way_;
};

class CancellationDialog : public QDialog {
  Q_OBJECT
 public:
  CancellationDialog(AppContext& context, const SummonsRegisterRow& row, QWidget* parent = nullptr);
  QComboBox* reason() const { return reason_; }

 private:
  AppContext& context_;
  std::int64_t IDSOM_;
  QComboBox* reason_;
};

}  // namespace dajdor::enforce
