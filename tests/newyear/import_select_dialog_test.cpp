// "Initializare An Nou": the three check boxes checked at every opening, the
// choice returned on "&Am ales", nothing on "&Renunt" or Escape.
#include "newyear/ui/import_select_dialog.h"

#include "support/modal_dialogs.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

using newyear::ImportSelectDialog;

TEST(ImportSelectDialogTest, OffersTheThreeChoicesCheckedAndReturnsTheArrearsOptions) {
  ImportSelectDialog dialog(2013);
  EXPECT_EQ(dialog.windowTitle(), "Initializare An Nou");
  bool titled = false;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) titled |= label->text() == "Alegeti datele de preluat din 2013";
  EXPECT_TRUE(titled);
  EXPECT_EQ(dialog.pages()->text(), "Preia Matricola actualizata de anul trecut");
  EXPECT_EQ(dialog.arrears()->text(), "Preia lista de ramasite calculata la 1.ian.a.c.");
  EXPECT_EQ(dialog.fees()->text(), "Preia taxele restante din anul trecut");

  whenModal(&dialog, [&](QWidget*) {
    EXPECT_TRUE(dialog.pages()->isChecked() && dialog.arrears()->isChecked() && dialog.fees()->isChecked());
    screenshot(dialog, "import_select_dialog.png");
    dialog.fees()->setChecked(false);
    dialog.chooseButton()->click();
  });
  auto chosen = dialog.ask();
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(chosen->arrears);
  EXPECT_FALSE(chosen->fees);

  // Checked again at the next opening; Escape cancels.
  whenModal(&dialog, [&](QWidget*) {
    EXPECT_TRUE(dialog.fees()->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(dialog.ask());
  whenModal(&dialog, [&](QWidget*) { dialog.findChild<QPushButton*>("Renunt")->click(); });
  EXPECT_FALSE(dialog.ask());
}

}  // namespace
}  // namespace dajdor::testing
