// TConfDeb "Confirmare Debite": the register of received debts, searched by
// role or name, with adding, deleting the newest and printing a confirmation.
#pragma once

#include "enforce/confirmations.h"
#include "store/settings_file.h"

#include <QDialog>

class QLineEdit;

namespace dajdor {
struct AppContext;
class RecordGrid;
}  // namespace dajdor

namespace dajdor::enforce {

class ConfirmationRegisterWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ConfirmationRegisterWindow(AppContext& context, QWidget* parent = nullptr);

  // "Confirmare de primire debite": the search cleared, the register read
  // anew on its newest row, shown modally.
  void showRegister();
  // The register anew, on IDCONF when shown, else on the newest row.
  void reload(std::int64_t IDCONF = 0);
  RecordGrid* grid() const { return grid_; }
  std::optional<Confirmation> current() const;

  void add();
  void remove();
  void print();

 private:
  AppContext& context_;
  SettingsFile settings_;
  EnforcementContext enforcement_;
  RecordGrid* grid_;
  QLineEdit* role_;
  QLineEdit* name_;
  QList<Confirmation> shown_;
};

}  // namespace dajdor::enforce
