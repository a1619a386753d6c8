// TRA2010Sel: what to take over from the agricultural register. Shows the year
// and the number of households, and keeps the two ticks as the user left them
// for the rest of the run.
#pragma once

#include "register/register_import.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dajdor::reg {

class RegisterImportDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RegisterImportDialog(QWidget* parent = nullptr);

  // Shown modally; the choices when "&Preia" confirmed, nullopt when cancelled.
  std::optional<RegisterSelection> ask(int year, std::int64_t positions);

  QCheckBox* landBox() const { return land_; }
  QCheckBox* buildingsBox() const { return buildings_; }
  QPushButton* takeButton() const { return take_; }

 private:
  void take();

  QLabel* year_ = nullptr;
  QLabel* positions_ = nullptr;
  QCheckBox* land_ = nullptr;
  QCheckBox* buildings_ = nullptr;
  QPushButton* take_ = nullptr;
};

}  // namespace dajdor::reg
