/*
 * Tests the PatrimVen declarant dialog by handing whenModal a callback that inspects and types
 * into the dialog while ask() is blocked on it. The first test checks the prefilled name, title
 * and field limit, then presses Enter in the function field to accept. The answer comes back with
 * the first name trimmed and its inner spaces collapsed. The second test shows that a blank first
 * name is refused with one problem naming its field, that the dialog stays open, and that Escape
 * then makes ask() return no value.
 */
#include "reports/ui/patrimven_dialog.h"

#include "store/scripted_interaction.h"
#include "support/modal_dialogs.h"
#include "support/screenshots.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

using reports::Declarant;
using reports::PatrimVenDialog;

TEST(PatrimVenDialogTest, StartsFromTheRememberedDeclarantAndReturnsItCleaned) {
  ScriptedInteraction ui;
  PatrimVenDialog dialog(ui);
  whenModal(&dialog, [&](QWidget* modal) {
    EXPECT_EQ(modal->objectName(), "TANAFF");
    EXPECT_EQ(modal->windowTitle(), "XML ANAF - PatrimVen");
    EXPECT_EQ(dialog.nameInput()->text(), "POPA");
    EXPECT_EQ(dialog.functionInput()->maxLength(), 100);
    dialog.firstNameInput()->setText("  ANA   MARIA ");
    screenshot(*modal, "patrimven_dialog.png");
    // Enter on the function presses "Creaza XML".
    dialog.functionInput()->setFocus();
    QTest::keyClick(dialog.functionInput(), Qt::Key_Return);
  });
  const std::optional<Declarant> declarant = dialog.ask({"POPA", "ANA", "Inspector & şef"});
  ASSERT_TRUE(declarant);
  EXPECT_EQ(declarant->firstName, "ANA MARIA");
  EXPECT_EQ(declarant->function, "Inspector & şef");
  EXPECT_TRUE(ui.problems.isEmpty());
}

TEST(PatrimVenDialogTest, AMissingFieldIsReportedOnItAndTheDialogStays) {
  ScriptedInteraction ui;
  PatrimVenDialog dialog(ui);
  whenModal(&dialog, [&](QWidget*) {
    dialog.createButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  // The first name " " is blank once trimmed, so clicking the create button only records the
  // problem and the dialog remains visible.
  EXPECT_FALSE(dialog.ask({"POPA", " ", "Inspector"}));
  ASSERT_EQ(ui.problems.size(), 1);
  EXPECT_EQ(ui.problems[0].text, "Lipseste Prenumele declarantului!");
  EXPECT_EQ(ui.problems[0].field, "PrenumeD");
}

}  // namespace
}  // namespace dajdor::testing
