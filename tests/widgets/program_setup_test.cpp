/*
 * Checks what setUpProgram, run before every test with the name "Dajdor 2014", does to the
 * application. It covers captions with nothing appended and Romanian texts in Qt's own file
 * chooser, buttons and calendars. It also checks that numbers keep a decimal point, that the
 * scroll bar thumb is darker than its track and that a focused combo box shows a mark. Several
 * checks find Qt's children by object name or count pixels of a grabbed image.
 */
#include "store/qt_printers.h"
#include "widgets/program_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace dajdor {
namespace {

struct ProgramSetupTest : ::testing::Test {
  void SetUp() override { setUpProgram(*qApp, "Dajdor 2014"); }
};

TEST_F(ProgramSetupTest, CaptionsAreWhatEachWindowSetsWithNothingAppended) {
  // Qt appends an application display name, once one is set, to every caption
  // the desktop shows ("... >> ADMIN — Dajdor 2014"); unset, it follows the name.
  QApplication::setApplicationName("proba");
  // The display name following the application name shows that setUpProgram set no display name.
  // The real name is put back afterwards.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "proba");
  QApplication::setApplicationName("Dajdor 2014");
}

TEST_F(ProgramSetupTest, TheFolderChooserSpeaksRomanian) {
  QFileDialog chooser(nullptr, "Indicati directorul DATA din RA 2010");
  // The non-native dialog is built from Qt's own widgets, whose object names the checks below look
  // up.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  chooser.show();
  EXPECT_EQ(chooser.findChild<QLabel*>("lookInLabel")->text(), "Cauta in:");
  auto* buttons = chooser.findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(buttons, nullptr);
  QStringList captions;
  for (QAbstractButton* b : buttons->buttons()) captions << b->text();
  // The captions are sorted so the platform's button order does not matter.
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"&Alege", "Renunt"}));
  auto* files = chooser.findChild<QTreeView*>("treeView");
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->model()->headerData(0, Qt::Horizontal).toString(), "Nume");
  chooser.close();

  QDialogButtonBox standard(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
  EXPECT_EQ(standard.button(QDialogButtonBox::Yes)->text(), "&Da");
  EXPECT_EQ(standard.button(QDialogButtonBox::No)->text(), "&Nu");
  EXPECT_EQ(standard.button(QDialogButtonBox::Cancel)->text(), "Renunt");
}

TEST_F(ProgramSetupTest, CalendarsNameMonthsAndDaysInRomanianWhileNumbersKeepTheirPoint) {
  const QLocale romanian(QLocale::Romanian, QLocale::Romania);
  QDateEdit day(QDate(2026, 5, 12));
  day.setCalendarPopup(true);
  day.show();
  QCalendarWidget* calendar = day.calendarWidget();
  // Nothing clicks the date edit, so the popup's window is shown directly to build the month
  // button and day view.
  calendar->window()->show();  // as the popup opens
  auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text(), romanian.standaloneMonthName(5));
  auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_NE(days, nullptr);
  // The week starts on Monday, "lun." rather than "Sun".
  EXPECT_EQ(days->model()->index(0, 0).data().toString(), romanian.dayName(1, QLocale::ShortFormat));
  calendar->window()->hide();
  // The default locale still prints 1.5 with a point, so Romanian reaches names and texts but not
  // numbers.
  EXPECT_EQ(QLocale().toString(1.5), "1.5");
}

// Mean brightness of a band of rows of an image.
double brightness(const QImage& image, int fromRow, int toRow) {
  // Averages qGray over rows fromRow up to toRow (exclusive) across the full width.
  double sum = 0;
  int count = 0;
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < image.width(); ++x, ++count) sum += qGray(image.pixel(x, y));
  return sum / count;
}

TEST_F(ProgramSetupTest, TheScrollBarThumbIsItsDarkestPartAndSitsWhereThePageIs) {
  QScrollBar bar(Qt::Vertical);
  bar.setRange(0, 100);
  // A page step of 60 over a range of 100 gives a thumb of 60/160 of the track. At value 0 the
  // thumb must make the 30-90 band more than 20 grey levels darker than the 210-270 band, and at
  // 100 the reverse.
  bar.setPageStep(60);
  bar.resize(16, 300);
  bar.show();
  for (const int value : {0, 100}) {
    bar.setValue(value);
    const QImage image = bar.grab().toImage();
    const double top = brightness(image, 30, 90);
    const double bottom = brightness(image, 210, 270);
    if (value == 0) {
      EXPECT_LT(top, bottom - 20) << "at the top of the page the thumb is at the top";
    } else {
      EXPECT_LT(bottom, top - 20) << "at the end of the page the thumb is at the bottom";
    }
  }
}

TEST_F(ProgramSetupTest, AComboBoxShowsWhenItHasTheFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* other = new QComboBox(&window);
  auto* combo = new QComboBox(&window);
  combo->addItems({"A", "B", "C", "D"});
  layout->addWidget(other);
  layout->addWidget(combo);
  window.show();
  window.activateWindow();
  // The window must be active for the focus changes below to take effect.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Counts the pixels exactly matching the palette's Highlight colour. Once focused, the combo
  // must show more than twice its width in extra such pixels, for example over 200 more for a 100
  // px wide combo.
  const QColor mark = combo->palette().color(QPalette::Highlight);
  const auto marked = [&] {
    const QImage image = combo->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == mark ? 1 : 0;
    return count;
  };
  other->setFocus(Qt::MouseFocusReason);
  const int unfocused = marked();
  combo->setFocus(Qt::MouseFocusReason);  // a click gives no keyboard focus cue of Qt's own
  EXPECT_GT(marked(), unfocused + 2 * combo->width());
}

}  // namespace
}  // namespace dajdor
