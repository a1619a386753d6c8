// The printed ROL register: "Listare directa" from TFAlegeROL through the
// count the user confirms to the printer, the PDF of the command line read
// back as text, and one taxpayer's ledger previewed from the collections window.
#include "reports/listing_window_fixture.h"

#include "report/report_output.h"
#include "reports/ui/listing_runner.h"
#include "reports/ui/rol_register_printing.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "support/modal_dialogs.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace dajdor::testing {
namespace {

// Stands in for the real presenter. Each document passed to preview or print is kept in a list
// instead of being shown, so the tests can read its pages afterwards. Both calls return true, so
// the code under test always sees success. open accepts any path and records nothing.
class FakePresenter final : public report::ReportPresenter {
 public:
  // The comma operator first appends the document and then gives true as the result of the call.
  bool preview(const report::ReportDocument& document) override { return previewed.append(document), true; }
  bool print(const report::ReportDocument& document) override { return printed.append(document), true; }
  bool open(const QString&) override { return true; }

  // The documents are kept in the order they arrive, so index 0 holds the first one previewed or
  // printed.
  QList<report::ReportDocument> previewed, printed;
};

// The texts of each page joined by blanks, as one reads them.
QStringList pageTexts(const report::ReportDocument& document) {
  QStringList pages;
  // A page's texts are joined with single blanks into one string, so contains can find a phrase
  // even when it spans two adjacent texts on the page.
  for (const report::ReportPage& page : document.pages) pages << page.texts().join(' ');
  return pages;
}

class RolRegisterWindowTest : public ListingWindowTest {
 protected:
  // Two owners live in Deal. Only the first one, kept in ana_, gets a debt, a carried balance and
  // a receipt. The second owner has no entries, so his ledger shows only his own heading.
  void SetUp() override {
    ListingWindowTest::SetUp();
    ana_ = owner({"Deal", "9", "POPA ANA", "FIZICA", "2900101123456", "Str. Vii 2"});
    owner({"Deal", "10", "ION ION", "FIZICA", "1800101123456", "Str. Vii 3"});
    debt(ana_, {"Impozit pe cladiri", "Cladire", "", 0, QDate(2014, 1, 1), 60, 0, 60, 0, 80.5});
    // This row carries 100 into the ledger for the group. It becomes the "L.R. / L.P." line, with
    // 100 as both the debit and the running balance.
    add(tables::SoldCalc, ana_, {{"SATUL", sql::quote("Deal")}, {"GRUPA", sql::quote("Impozit pe cladiri")},
                                 {"DATORI", "100"}, {"DEPOZI", "0"}, {"MAJORI", "0"}});
    // Receipt number 12 pays 80 on the current part. It shows in the ledger as a credit line
    // labelled "Chit.12/…".
    add(tables::Chitante, ana_,
        {{"IDCHIT", "1"}, {"NR", "12"}, {"DATAI", sql::date({2014, 3, 10})}, {"GRUPA", sql::quote("Impozit pe cladiri")},
         {"RESTANTA", "0"}, {"DEPOZIT", "0"}, {"CURENT", "80"}, {"MAJOR", "0"}, {"MAJOREST", "0"}, {"REDUCERE", "0"},
         {"TOTAL", "80"}, {"TIP", sql::quote("C")}});
  }

  // TFAlegeROL as "Registrul de ROL" shows it: the person type, no check box; Deal chosen.
  void chooseDeal(QWidget* parent) {
    // The handler only acts on the next modal dialog. That is why each call to chooseDeal comes
    // before the printRolRegister call that opens the dialog.
    whenModal(parent, [](QWidget* dialog) {
      EXPECT_EQ(dialog->findChild<QLabel*>("Heading")->text(), "Registrul de ROL");
      // In this mode the dialog hides the SiZero check box and shows the person-type combo
      // instead.
      EXPECT_FALSE(dialog->findChild<QCheckBox*>("SiZero")->isVisible());
      EXPECT_TRUE(dialog->findChild<QComboBox*>("TipPers")->isVisible());
      dialog->findChild<QComboBox*>("SatulX")->setCurrentText("Deal");
      screenshot(*dialog, "rol_register_roles_dialog.png");
      dialog->findChild<QPushButton*>("Listeaza")->click();
    });
  }

  // The first owner's id. It is set in SetUp and later passed to the ledger preview.
  std::int64_t ana_ = 0;
};

TEST_F(RolRegisterWindowTest, DirectPrintingConfirmsTheCountThenPrintsEachLedgerFromANewPage) {
  QWidget parent;
  reports::ListingRunner runner(context_, {}, {}, &parent);
  FakePresenter printer;

  // First run: the queued Nu answers the count question. Nothing is printed and printRolRegister
  // returns false. The count of 2 in the message is the two owners of Deal.
  ui_.queueAnswer(Answer::Nu);
  chooseDeal(&parent);
  EXPECT_FALSE(reports::printRolRegister(context_, runner, printer));
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Listare ROL-uri");
  EXPECT_EQ(ui_.messages[0].text, "Am pregatit pentru listare 2 ROL-uri.\rDoriti sa le trimit la imprimanta ?");
  EXPECT_TRUE(printer.printed.isEmpty());

  // Second run: no answer is queued, and the registers reach the printer.
  chooseDeal(&parent);
  ASSERT_TRUE(reports::printRolRegister(context_, runner, printer));
  ASSERT_EQ(printer.printed.size(), 1);
  const QStringList pages = pageTexts(printer.printed[0]);
  // Both ledgers go out as one document with one page each, so the second owner starts on a page
  // of his own.
  ASSERT_EQ(pages.size(), 2);
  for (const char* text : {"Localitatea : Deal", "Nr.ROL", "Contribuabil :", "POPA ANA", "Adresa", "Str. Vii 2",
                           "Cladire = 80.5;", "CNP/CUI: 2900101123456", "IMPOZIT PE CLADIRI", "Debit 2014",
                           "Chit.12/10.03.2014", "AMENZI", "MAJORARI"})
    EXPECT_TRUE(pages[0].contains(text)) << text;
  EXPECT_TRUE(pages[1].contains("ION ION"));
  EXPECT_FALSE(pages[1].contains("POPA ANA"));
}

TEST_F(RolRegisterWindowTest, ThePdfOfTheSelectionShowsTheLedgerLines) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // The PDF is read back through an external converter, so the test is skipped on machines that do
  // not have it.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  reports::ListingSelection deal;
  deal.village = "Deal";
  QDir(dir_.path()).mkpath("scratch");
  const reports::ListingFiles files{output("rol.pdf"), dir_.filePath("scratch"), true};
  // produceListing returns 2, the number of owners listed. The scratch folder must be left empty
  // afterwards.
  ASSERT_EQ(reports::produceListing(*reports::findListing("rol-register"), context(), deal, files, ui_), 2);
  EXPECT_TRUE(QDir(dir_.filePath("scratch")).isEmpty());

  QProcess convert;
  convert.start(pdftotext, {"-layout", output("rol.pdf"), "-"});
  ASSERT_TRUE(convert.waitForFinished(30000));
  // The converter separates pages with form feeds. SkipEmptyParts drops the empty piece that
  // follows the last form feed.
  const QStringList pages = QString::fromUtf8(convert.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  // Each line of the ledger with its amounts: debit, credit, balance, penalties.
  const QStringList lines = pages[0].split('\n');
  // Returns the first line that contains the text, with its layout spacing collapsed to single
  // blanks. If no line matches it returns an empty string, which makes the comparisons below fail.
  const auto line = [&](const QString& text) {
    for (const QString& l : lines)
      if (l.contains(text)) return l.simplified();
    return QString();
  };
  EXPECT_EQ(line("IMPOZIT PE CLADIRI"), "IMPOZIT PE CLADIRI");
  // The balance column runs 100 carried, then plus a 60 debit gives 160, then minus the 80 receipt
  // gives 80.
  EXPECT_EQ(line("L.R. / L.P."), "L.R. / L.P. 100 0 100 0");
  EXPECT_EQ(line("Debit 2014"), "Debit 2014 60 0 160 0");
  EXPECT_EQ(line("Chit.12"), "Chit.12/10.03.2014 0 80 80 0");
  EXPECT_TRUE(line("Contribuabil").contains("POPA ANA"));
  EXPECT_TRUE(pages[1].contains("ION ION"));

  QProcess picture;
  // Renders the first page as a PNG at 60 dpi for the screenshots. The result is not checked, so a
  // missing renderer does not fail the test.
  picture.start("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", output("rol.pdf"),
                             QStringLiteral(DAJDOR_BIN_DIR) + "/../screenshots/rol_register_pdf"});
  picture.waitForFinished(30000);
}

TEST_F(RolRegisterWindowTest, TheCollectionsWindowPreviewsTheTaxpayersLedger) {
  FakePresenter screen;
  // ledgerPagePreview returns a callable. It is called here with no parent widget, the first
  // owner's id and today's date.
  reports::ledgerPagePreview(context_, screen)(nullptr, ana_, today_);
  ASSERT_EQ(screen.previewed.size(), 1);
  const QStringList pages = pageTexts(screen.previewed[0]);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("POPA ANA"));
  EXPECT_TRUE(pages[0].contains("Chit.12/10.03.2014"));
  EXPECT_TRUE(ui_.messages.isEmpty());
}

}  // namespace
}  // namespace dajdor::testing
