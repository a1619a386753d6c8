// TANAFF: the declarant of the tax agency's vehicle declaration, preset from
// the one remembered, then the file to write it to ("XML PatrimVen - ANAF").
#pragma once

#include "reports/declarant.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace dajdor {
struct AppContext;
class Interaction;
class SettingsFile;
}  // namespace dajdor

namespace dajdor::reports {

class PatrimVenDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PatrimVenDialog(Interaction& interaction, QWidget* parent = nullptr);

  // Shown modally with `remembered`; the checked declarant when "Creaza XML"
  // was pressed, nullopt when the dialog was left otherwise.
  std::optional<Declarant> ask(const Declarant& remembered);

  QLineEdit* nameInput() const { return name_; }
  QLineEdit* firstNameInput() const { return firstName_; }
  QLineEdit* functionInput() const { return function_; }
  QPushButton* createButton() const { return create_; }

 private:
  void create();

  Interaction& interaction_;
  QLineEdit* name_ = nullptr;
  QLineEdit* firstName_ = nullptr;
  QLineEdit* function_ = nullptr;
  QPushButton* create_ = nullptr;
  Declarant checked_;
};

// The menu entry: the fiscal code required, the dialog, the declarant
// remembered, the file chosen, the declaration written.
void ShowPatrimVenExport(AppContext& context, SettingsFile& settings, PatrimVenDialog& dialog, QWidget* parent);

}  // namespace dajdor::reports
