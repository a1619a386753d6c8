// TSomConfirm: the lines and their total shown, and the question of a form
// too short for them.
#include "enforce/ui/summons_confirm_dialog.h"
#include "store/scripted_interaction.h"
#include "support/screenshots.h"
#include "widgets/record_grid_widget.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

enforce::SummonsRows rowsOf(int count) {
  enforce::SummonsRows rows;
  rows.lines.append({"Impozit pe cladiri", {2013, 12, 31}, 100, 0, 13, {}});
  rows.lines.append({"Impozit pe cladiri", {2014, 3, 31}, 0, 26, 4, {}});
  for (int i = rows.lines.size(); i < count; ++i) rows.lines.append({"Taxa salubrizare", {2014, 2, 1}, 30, 20, 0, "Decizia 12"});
  for (const auto& line : rows.lines) rows.total += line.total();
  return rows;
}

TEST(SummonsConfirmDialogTest, ShowsTheLinesAndAsksWhenTheFormIsTooShort) {
  for (const int count : {3, 25}) {
    ScriptedInteraction ui(Answer::Nu);
    enforce::SummonsConfirmDialog dialog(ui);
    dialog.fill(rowsOf(count));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Confirmare Somatie - Titlu");
    EXPECT_EQ(dialog.grid()->rowCount(), count);
    EXPECT_EQ(dialog.grid()->item(2, 6)->text(), "50");
    EXPECT_EQ(dialog.findChild<QLabel*>("Total")->text(),
              QStringLiteral("TOTAL : %1 lei.").arg(count == 3 ? 193 : 143 + 50 * 23));
    if (count == 3) screenshot(dialog, "summons_confirm_dialog.png");
    dialog.findChild<QPushButton*>("Arata")->click();
    // Three lines are issued at once; 25 only on yes, and the answer here is no.
    EXPECT_EQ(dialog.result() == QDialog::Accepted, count == 3);
    EXPECT_EQ(ui.messages.size(), count == 3 ? 0 : 1);
  }
}

}  // namespace
}  // namespace dajdor::testing
