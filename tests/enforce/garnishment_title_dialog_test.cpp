// TAddNrTitlu: the title number is required, the garnishee is free, the
// number is cleared each time the dialog is asked.
#include "enforce/ui/garnishment_title_dialog.h"
#include "session/app_context.h"
#include "store/scripted_interaction.h"
#include "support/modal_dialogs.h"
#include "support/screenshots.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

TEST(GarnishmentTitleDialogTest, TheTitleNumberIsRequiredAndTheGarnisheeFree) {
  ScriptedInteraction ui;
  AppContext context;
  context.interaction = &ui;
  enforce::GarnishmentTitleDialog dialog(context);
  // Leftover text from an earlier use, to show that ask() empties the number before showing the
  // dialog.
  dialog.findChild<QLineEdit*>("NrTitlu")->setText("old");
  whenModal(&dialog, [&](QWidget* shown) {
    EXPECT_TRUE(shown->findChild<QLineEdit*>("NrTitlu")->text().isEmpty());
    // Spaces alone count as nothing written. One problem is raised against the NrTitlu field, and
    // the dialog stays open for another try.
    shown->findChild<QLineEdit*>("NrTitlu")->setText("   ");
    shown->findChild<QPushButton*>("Continua")->click();
    ASSERT_EQ(ui.problems.size(), 1);
    EXPECT_EQ(ui.problems[0].text, "Nu ati scris nimic!");
    EXPECT_EQ(ui.problems[0].field, "NrTitlu");
    shown->findChild<QLineEdit*>("NrTitlu")->setText("T 12");
    // Only the third party name is filled; the seat stays empty and is still accepted.
    shown->findChild<QLineEdit*>("NumeTert")->setText("BCR Brasov");
    screenshot(*shown, "garnishment_title_dialog.png");
    shown->findChild<QPushButton*>("Continua")->click();
  });
  // ask() returns the title only after Continua has accepted it.
  const auto title = dialog.ask();
  ASSERT_TRUE(title);
  EXPECT_EQ(title->NrTitlu, "T 12");
  EXPECT_EQ(title->NumeTert, "BCR Brasov");
  EXPECT_TRUE(title->SediuTert.isEmpty());

  // Cancelling gives no title.
  whenModal(&dialog, [](QWidget* shown) { shown->findChild<QPushButton*>("Renunt")->click(); });
  EXPECT_FALSE(dialog.ask());
}

}  // namespace
}  // namespace dajdor::testing
