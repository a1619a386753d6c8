/*
 * Builds the row of a confirming and a cancelling button that editor dialogs end with, and lays
 * out a whole editor around it. makeSaveCancelRow is makeConfirmCancelRow with the store caption
 * and name. layOutEditor builds that row, gives the dialog its vertical layout, and hands the same
 * save callback to the Enter navigation.
 */
#include "widgets/save_cancel_row.h"

#include "widgets/enter_navigation.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor {

SaveCancelRow makeSaveCancelRow(QDialog* dialog, std::function<void()> onSave) {
  return makeConfirmCancelRow(dialog, "&Memoreaza", "Memoreaza", std::move(onSave));
}

SaveCancelRow makeConfirmCancelRow(QDialog* dialog, const QString& caption, const QString& name,
                                   std::function<void()> onConfirm) {
  auto* save = new QPushButton(caption, dialog);
  save->setObjectName(name);
  auto* cancel = new QPushButton("&Renunt", dialog);
  cancel->setObjectName("Renunt");
  for (QPushButton* button : {save, cancel}) button->setAutoDefault(false);
  // The confirm button does not accept the dialog itself; onConfirm decides, and with the dialog
  // as context the connection ends with it.
  QObject::connect(save, &QPushButton::clicked, dialog, std::move(onConfirm));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // Unparented: it gets an owner only once added to another layout, as layOutEditor does.
  auto* layout = new QHBoxLayout;
  layout->addStretch(1);
  layout->addWidget(save);
  layout->addWidget(cancel);
  return {save, cancel, layout};
}

SaveCancelRow layOutEditor(QDialog* dialog, QWidget* heading, QLayout* inputs, QWidget* lastInput,
                           const std::function<void()>& onSave) {
  const SaveCancelRow buttons = makeSaveCancelRow(dialog, onSave);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(heading);
  layout->addLayout(inputs);
  layout->addLayout(buttons.layout);
  auto* enter = new EnterNavigation(dialog);
  enter->setFinalAction(lastInput, onSave);
  return buttons;
}

}  // namespace dajdor
