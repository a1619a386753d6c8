// `TImportSelect` ("Initializare An Nou"): what the new year takes over from
// the previous one. Every check box is checked at each opening; the pages are
// always taken over, whatever the first one says.
#pragma once

#include "newyear/new_year_takeover.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;

namespace dajdor::newyear {

class ImportSelectDialog : public QDialog {
  Q_OBJECT
 public:
  ImportSelectDialog(int previousYear, QWidget* parent = nullptr);

  // The choice on "&Am ales"; nullopt on "&Renunt" or Escape.
  std::optional<TakeoverOptions> ask();

  QCheckBox* pages() const { return pages_; }
  QCheckBox* arrears() const { return arrears_; }
  QCheckBox* fees() const { return fees_; }
  QPushButton* chooseButton() const { return choose_; }

 private:
  QCheckBox* pages_;
  QCheckBox* arrears_;
  QCheckBox* fees_;
  QPushButton* choose_;
};

}  // namespace dajdor::newyear
