// TSomTitList "Somatii si Titluri": the register of summonses, reprinting one,
// marking it communicated or cancelled, and its export.
#pragma once

#include "enforce/summons_register.h"

#include <QDialog>

namespace dajdor {
struct AppContext;
class RecordGrid;
}  // namespace dajdor

namespace dajdor::enforce {

class SummonsRegisterWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SummonsRegisterWindow(AppContext& context, QWidget* parent = nullptr);

  // "Centralizator Somatii- Titluri": the register read anew, shown modally.
  void showRegister();
  // Reads the register anew, staying on summons IDSOM when it is there.
  void reload(std::int64_t IDSOM = 0);
  RecordGrid* grid() const { return grid_; }
  // The summons of the selected row; nothing when the register is empty.
  std::optional<SummonsRegisterRow> current() const;

  void printCurrent();
  void confirmCurrent();
  void cancelCurrent();
  void exportRows();

 private:
  AppContext& context_;
  RecordGrid* grid_;
  QString sortField_;
  QList<SummonsRegisterRow> rows_;
};

}  // namespace dajdor::enforce
