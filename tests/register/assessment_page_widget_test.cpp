// The page widget as an operator uses it: typing, Enter from input to input,
// storing, reloading, the refusals, and a screenshot of every page.
#include "register/pages_fixture.h"

#include "register/ui/assessment_page_widget.h"
#include "store/paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace dajdor::reg;

namespace dajdor::testing {
namespace {

// The page area of the register window on a 1366x768 screen, beside its navigator.
constexpr int kPageWidth = 1110;
// The Enter test shrinks the height to 400 so that long pages have to scroll.
constexpr int kPageHeight = 600;

// While a widget is open, the AppContext owns the database. Every helper that goes through
// PagesTest moves it back into db_ for the call and then returns it, so only one of the two holds
// it at any time.
class PageWidgetTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    context_.paths = Paths::forAppDir(dir_.path());
    context_.interaction = &ui_;
    // From here on, db_ stays empty until a helper or TearDown moves the database back.
    context_.database = std::move(db_);
    context_.rates = rates_;
    // With these two rates the buildings test can work its numbers. For example, 123.5 mp at 6 lei
    // gives 741, and at 10 lei gives 1235.
    context_.rates.setText("ICZCR2", "10");
    context_.rates.setText("IC2ZCR2", "6");
  }
  // The database is handed back so that db_ holds it again once the test ends.
  void TearDown() override { db_ = std::move(context_.database); }
  engine::Database& db() { return *context_.database; }

  // The widget is sized to the page area, shown and activated before loading. Keyboard clicks and
  // QApplication::focusWidget only work on an active window.
  std::unique_ptr<AssessmentPageWidget> open(int page, qint64 idgos) {
    auto widget = std::make_unique<AssessmentPageWidget>(page, context_);
    widget->resize(kPageWidth, kPageHeight);
    widget->show();
    widget->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    widget->load(idgos);
    return widget;
  }
  qint64 taxpayer(qint64 idgos, const QString& type = "FIZICA") {
    db_ = std::move(context_.database);
    addTaxpayer(idgos, type);
    context_.database = std::move(db_);
    return idgos;
  }
  // The value is read through PagesTest's column helper on the borrowed database, so it reflects
  // what the page stored and not what it shows.
  QString stored(const QString& table, const QString& field, qint64 idgos) {
    db_ = std::move(context_.database);
    const QString value = column(table, field, idgos);
    context_.database = std::move(db_);
    return value;
  }
  // Return goes to the focused widget, falling back to the page when nothing has focus, just as a
  // key pressed by an operator would.
  static void enter(QWidget* page) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Return); }
  // Screenshots go to a folder beside the build directory. processEvents lets pending layout and
  // painting run before the grab.
  static void screenshot(QWidget* widget, const QString& name) {
    const QString folder = QStringLiteral(DAJDOR_BIN_DIR) + "/../screenshots";
    QDir().mkpath(folder);
    QApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(folder + "/" + name + ".png"));
  }

  AppContext context_;
};

TEST_F(PageWidgetTest, AnOperatorEditsTheBuildingsPageByKeyboardAndFindsItAgain) {
  taxpayer(11);
  auto page = open(2, 11);
  QSignalSpy edits(page.get(), &AssessmentPageWidget::modified);
  EXPECT_TRUE(page->findChild<QWidget*>("Panel4")->isVisible());
  EXPECT_FALSE(page->findChild<QWidget*>("Panel5")->isVisible());
  EXPECT_FALSE(page->isModified());

  // The SupC1 column holds five digits, so a sixth or seventh digit typed is dropped.
  auto* area = qobject_cast<QLineEdit*>(page->input("SupC1"));
  area->setFocus();
  area->selectAll();
  QTest::keyClicks(area, "1234567");  // no more digits than the column holds
  EXPECT_EQ(area->text(), "12345");
  EXPECT_TRUE(page->isModified());
  EXPECT_GE(edits.count(), 1);
  area->selectAll();
  QTest::keyClicks(area, "12x3,5");  // the letter is refused, the comma is the point
  EXPECT_EQ(area->text(), "123.5");
  // Zone C, rank II, walls of the second kind: 6 lei/mp.
  EXPECT_EQ(qobject_cast<QLabel*>(page->input("ValImp1"))->text(), "741");

  // Enter runs from the surface to the year, then to the code, then to the zone. The two Enters
  // after the zone pass one input without changing it before reaching NrC1.
  enter(page.get());
  ASSERT_EQ(QApplication::focusWidget(), page->input("AnC1"));
  QTest::keyClicks(QApplication::focusWidget(), "1987");
  enter(page.get());
  ASSERT_EQ(QApplication::focusWidget(), page->input("CodMC1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // "1 SAU 2"
  // Moving the code up switches the rate from 6 to 10 lei, so 123.5 mp now gives 1235.
  EXPECT_EQ(qobject_cast<QLabel*>(page->input("ValImp1"))->text(), "1235");
  enter(page.get());
  ASSERT_EQ(QApplication::focusWidget(), page->input("ZonaC1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // C -> D
  enter(page.get());
  enter(page.get());
  ASSERT_EQ(QApplication::focusWidget(), page->input("NrC1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);  // "MOSTENITA"
  enter(page.get());
  EXPECT_EQ(QApplication::focusWidget(), page->input("SupC2"));  // the display is skipped

  ASSERT_TRUE(page->store());
  EXPECT_FALSE(page->isModified());
  // The stored row is surface 123.5, year 1987, code 0, zone D, rank II and NR1 0 for "MOSTENITA".
  EXPECT_EQ(stored("Pag2.dbf", "C1S,C1A,C1C,C1Z,C1R,NR1", 11), "123.5|1987|0|D|II|0");

  // A second widget reads the stored values back. An empty combo, such as NrC6, shows no selection
  // (index -1).
  auto again = open(2, 11);
  EXPECT_EQ(qobject_cast<QLineEdit*>(again->input("SupC1"))->text(), "123.5");
  EXPECT_EQ(qobject_cast<QComboBox*>(again->input("ZonaC1"))->currentText(), "D");
  EXPECT_EQ(qobject_cast<QComboBox*>(again->input("NrC1"))->currentText(), "MOSTENITA");
  EXPECT_EQ(qobject_cast<QComboBox*>(again->input("NrC6"))->currentIndex(), -1);
  EXPECT_FALSE(again->isModified());

  // Abandoning an edit is loading the page again: the stored values come back.
  QTest::keyClicks(again->input("SupC1"), "7");
  EXPECT_TRUE(again->isModified());
  // Loading again discards the typed "7" and clears the modified flag.
  again->load(11);
  EXPECT_EQ(qobject_cast<QLineEdit*>(again->input("SupC1"))->text(), "123.5");
  EXPECT_FALSE(again->isModified());
}

// The inputs a natural person's page offers, in the order Enter visits them.
QStringList enterOrder(int page) {
  // Sections meant for legal persons and Display inputs are skipped. What remains is the exact
  // sequence the Enter test expects focus to follow.
  QStringList names;
  for (const PageSection& section : assessmentPage(page).sections) {
    if (section.audience == Audience::LegalPersons) continue;
    for (const PageRow& row : section.rows)
      for (const PageInput& in : row.inputs)
        if (in.kind != PageInputKind::Display) names.append(in.name);
  }
  return names;
}

// For each page, every Enter must move focus to the next input in enterOrder, and the scroll area
// must bring that input fully into view.
TEST_F(PageWidgetTest, EnterWalksEveryInputOfEachPageAndTheFocusedOneIsScrolledIntoView) {
  taxpayer(12);
  for (int n = kFirstPage; n <= kLastPage; ++n) {
    SCOPED_TRACE(n);
    auto page = open(n, 12);
    page->resize(kPageWidth, 400);  // a smaller window: long pages must scroll
    const QStringList order = enterOrder(n);
    page->input(order.first())->setFocus();
    auto* scroll = page->findChild<QScrollArea*>("PageScroll");
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    int scrolled = 0;
    for (int i = 1; i < order.size(); ++i) {
      enter(page.get());
      QWidget* now = QApplication::focusWidget();
      ASSERT_EQ(now, page->input(order[i])) << order[i].toStdString();
      // The focused widget's rectangle, mapped into viewport coordinates, must lie entirely inside
      // the visible viewport.
      const QRect shown(now->mapTo(scroll->viewport(), QPoint(0, 0)), now->size());
      EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << order[i].toStdString();
      scrolled = std::max(scrolled, scroll->verticalScrollBar()->value());
    }
    // Pages 5 and 9 are the ones expected to need vertical scrolling at a height of 400.
    if (n == 5 || n == 9) {
      EXPECT_GT(scrolled, 0);
    }
    // Enter on the last input wraps to the first one and scrolls back to the top.
    enter(page.get());
    EXPECT_EQ(QApplication::focusWidget(), page->input(order.first()));  // and round again
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
  }
}

// A balance and a penalty typed together on page 11 are refused. The store keeps the edits and
// focus returns to Sold2, while nothing is stored. With the 2014 year locked, the next store shows
// a message, discards the edits and reloads the stored values.
TEST_F(PageWidgetTest, ARefusedStoreKeepsTheEditsAndALockedOneShowsTheStoredValues) {
  taxpayer(13);
  auto page = open(11, 13);
  QTest::keyClicks(page->input("Sold2"), "100");
  QTest::keyClicks(page->input("Pen13"), "5");
  EXPECT_FALSE(page->store());
  ASSERT_EQ(ui_.problems.size(), 1);
  EXPECT_EQ(ui_.problems.first().text, "Nu puteti avea si sold si restanta!");
  EXPECT_EQ(QApplication::focusWidget(), page->input("Sold2"));
  EXPECT_TRUE(page->isModified());
  EXPECT_EQ(stored("Pag8.dbf", "SOLD2,PEN2", 13), "0|0");

  db_ = std::move(context_.database);
  // setSetting is a PagesTest helper, so the database is lent back to db_ around the call.
  setSetting("ADMINBLOCAT2014", "DA");
  context_.database = std::move(db_);
  qobject_cast<QLineEdit*>(page->input("Pen13"))->clear();
  EXPECT_FALSE(page->store());
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages.first().title, "Modificare matricola");
  EXPECT_FALSE(page->isModified());
  EXPECT_EQ(qobject_cast<QLineEdit*>(page->input("Sold2"))->text(), "0");
  EXPECT_EQ(stored("Pag8.dbf", "SOLD2", 13), "0");
}

// A legal person's page 3 shows Panel10 and hides CLAnx1. Storing also writes DINVA1 as
// 01.01.2014, although that value was never typed. clear must then return exactly what ClearPage
// gives for page 3, the context rates and 2014.
TEST_F(PageWidgetTest, ClearingAfterAnotherTaxpayerShowsTheDefaults) {
  taxpayer(14, "JURIDICA");
  auto page = open(3, 14);
  EXPECT_TRUE(page->findChild<QWidget*>("Panel10")->isVisible());
  EXPECT_FALSE(page->findChild<QWidget*>("CLAnx1")->isVisible());
  QTest::keyClicks(page->input("ValInvCAPJ1"), "250000");
  qobject_cast<QCheckBox*>(page->input("AmoCA1"))->click();
  ASSERT_TRUE(page->store());
  EXPECT_EQ(stored("Pag2.dbf", "VA1,AMA1,DINVA1", 14), "250000|DA|01.01.2014");
  page->clear();
  EXPECT_EQ(page->values(), ClearPage(3, context_.rates, 2014));
  EXPECT_FALSE(page->isModified());
}

// A wide yard keeps its decimals, but each input is still held to the width of its column.
TEST_F(PageWidgetTest, ACourtyardOfMoreThanAThousandSquareMetresIsTypedAndStored) {
  taxpayer(15);
  auto page = open(4, 15);
  const struct {
    const char* input;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"ICCA", "1380,25", "1380.25"},   // the import's own example of a yard
      {"ICCB", "123456789", "1234567"},  // no more digits than the column holds
      {"IA11", "12345", "123"},          // hectares keep their width
  };
  for (const auto& c : cases) {
    auto* input = qobject_cast<QLineEdit*>(page->input(c.input));
    input->setFocus();
    input->selectAll();
    QTest::keyClicks(input, c.typed);
    EXPECT_EQ(input->text(), c.shown) << c.input;
  }
  screenshot(page.get(), "page-4-wide-yard");
  ASSERT_TRUE(page->store());
  EXPECT_EQ(stored("Pag4.dbf", "CCA,CCB,AL1A", 15), "1380.25|1234567|123");
  auto again = open(4, 15);
  EXPECT_EQ(qobject_cast<QLineEdit*>(again->input("ICCA"))->text(), "1380.25");
}

// For every page of natural person 21, each stored input and each captioned row must exist with
// the expected caption text, and there must be no horizontal scrollbar. Pages 2 and 3 are reloaded
// with legal person 22 for a second screenshot.
TEST_F(PageWidgetTest, EveryPageOnThePageAreaOfTheRegister) {
  taxpayer(21);
  taxpayer(22, "JURIDICA");
  for (int n = kFirstPage; n <= kLastPage; ++n) {
    auto page = open(n, 21);
    // Every stored input is on the page, and the page reads without sideways scrolling.
    for (const PageInput* in : assessmentPage(n).inputs()) EXPECT_NE(page->input(in->name), nullptr);
    for (const PageSection& section : assessmentPage(n).sections)
      for (const PageRow& row : section.rows)
        if (!row.captionId.isEmpty()) {
          auto* caption = page->findChild<QLabel*>(row.captionId);
          ASSERT_NE(caption, nullptr) << row.captionId.toStdString();
          EXPECT_EQ(caption->text(), row.caption);
        }
    EXPECT_FALSE(page->findChild<QScrollArea*>("PageScroll")->horizontalScrollBar()->isVisible()) << n;
    // The page number is padded to two digits, so page 3 is saved as "assessment-page-03".
    screenshot(page.get(), QString("assessment-page-%1").arg(n, 2, 10, QChar('0')));
    if (n == 2 || n == 3) {
      page->load(22);
      screenshot(page.get(), QString("assessment-page-%1-legal").arg(n, 2, 10, QChar('0')));
    }
  }
}

}  // namespace
}  // namespace dajdor::testing
