// TAddNrTitlu "Popriri": the enforcement title a garnishment rests on and the
// garnishee it is sent to.
#pragma once

#include "enforce/garnishment.h"

#include <QDialog>

class QLineEdit;

namespace dajdor {
struct AppContext;
}

namespace dajdor::enforce {

class GarnishmentTitleDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GarnishmentTitleDialog(AppContext& context, QWidget* parent = nullptr);

  // Shown with the title number cleared; nothing when the operator gives up.
  std::optional<GarnishmentTitle> ask();
  GarnishmentTitle typed() const;

 private:
  AppContext& context_;
  QLineEdit* number_;
  QLineEdit* garnishee_;
  QLineEdit* seat_;
};

}  // namespace dajdor::enforce
