/*
 * Drives the register import dialog through whenModal and checks what ask returns. ask blocks
 * until the dialog closes, so each callback is armed first and then clicks or types from inside
 * the modal loop. The first test checks that the labels show the year and count passed to ask and
 * that both boxes start ticked. The second shows that a take with nothing ticked is refused with a
 * balloon, that the ticks carry over to the next ask on the same dialog, and that Escape makes ask
 * return nothing.
 */
#include "register/ui/register_import_dialog.h"

#include "support/modal_dialogs.h"
#include "support/screenshots.h"
#include "widgets/balloon_hint_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

using reg::RegisterImportDialog;
using reg::RegisterSelection;

TEST(RegisterImportDialogTest, ShowsTheYearAndCountAndTakesBothTicksAtFirst) {
  RegisterImportDialog dialog;
  std::optional<RegisterSelection> chosen;
  // The callback runs once the dialog is shown modally, so the labels it reads already hold what
  // ask(2014, 20621) set.
  whenModal(&dialog, [&](QWidget* modal) {
    EXPECT_EQ(modal->objectName(), "TRA2010Sel");
    EXPECT_EQ(modal->windowTitle(), "Preluare Date RA 2010");
    EXPECT_EQ(modal->findChild<QLabel*>("Anul")->text(), "2014");
    EXPECT_EQ(modal->findChild<QLabel*>("NrPozitii")->text(), "20621");
    screenshot(*modal, "register_import_dialog.png");
    dialog.takeButton()->click();
  });
  chosen = dialog.ask(2014, 20621);
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(chosen->land);
  EXPECT_TRUE(chosen->buildings);
}

TEST(RegisterImportDialogTest, NothingTickedIsRefusedAtTheLandBoxAndTheChoiceIsKeptForTheRun) {
  RegisterImportDialog dialog;
  whenModal(&dialog, [&](QWidget*) {
    dialog.landBox()->setChecked(false);
    dialog.buildingsBox()->setChecked(false);
    dialog.takeButton()->click();
    // The dialog is still visible because a click with both boxes unticked is refused and does not
    // close it.
    ASSERT_TRUE(dialog.isVisible());
    BalloonHint* balloon = BalloonHint::current();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->message(), "Nu ati selectat nimic!");
    screenshot(dialog, "register_import_dialog_nothing.png");
    // With one box ticked again, the next click on the take button is accepted.
    dialog.buildingsBox()->setChecked(true);
    // Enter moves on from the boxes to "&Preia".
    dialog.buildingsBox()->setFocus();
    QTest::keyClick(dialog.buildingsBox(), Qt::Key_Return);
    // The focus landing on the take button also shows that Return on a box did not close the
    // dialog; the click after it does.
    EXPECT_TRUE(dialog.takeButton()->hasFocus());
    dialog.takeButton()->click();
  });
  const auto first = dialog.ask(2014, 3);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->land);
  EXPECT_TRUE(first->buildings);

  // A second ask on the same dialog object: the land box still being unticked shows that the
  // previous choice is kept.
  whenModal(&dialog, [&](QWidget*) {
    EXPECT_FALSE(dialog.landBox()->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  // Escape cancels, so ask returns an empty optional.
  EXPECT_FALSE(dialog.ask(2014, 3));
}

}  // namespace
}  // namespace dajdor::testing
