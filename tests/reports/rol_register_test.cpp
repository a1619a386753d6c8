// "Registrul de ROL" exported for a selection: the ledgers read from the
// tables, laid out in one new workbook as LibreOffice shows it, in the order of
// village and numeric role; the town hall's tables untouched and no scratch
// file left, also when the listing stops.
#include "reports/listing_fixture.h"

#include "reports/ledger_page.h"
#include "reports/ledger_workbook.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QMap>

namespace dajdor::testing {
namespace {

using sheet_test::csvCell;

// Builds three taxpayers: Ana and Ion in village Deal, and one company in Albesti, with opening
// balances, debits and receipts for their ledgers. It also provides helpers to spot changed data
// files and leftover scratch files.
class RolRegisterTest : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    ana_ = owner({"Deal", "9", "POPA ANA", "FIZICA", "2900101123456", "Str. Vii 2"});
    // The lambda adjusts the taxpayer before it is stored. noPenalties is what the ledger test
    // sees as a zero penalty column for Ion.
    ion_ = owner({"Deal", "10", "ION ION", "FIZICA", "1800101123456", "Str. Vii 3"},
                 [](reg::Taxpayer& t) { t.noPenalties = true; });
    // Albesti lies outside the Deal selection, so this company must not appear in the workbook.
    owner({"Albesti", "1", "SC ALFA SRL", "JURIDICA", "RO123", "Str. Mare 1"});
    // Ana: arrears 100, the year's building tax 60, one receipt of 80; a cancelled one counts for nothing.
    debt(ana_, {"Impozit pe cladiri", "Cladire", "", 0, QDate(2014, 1, 1), 60, 0, 60, 0, 80.5});
    // The SoldCalc row is Ana's opening balance, shown as 100 on the L.R. / L.P. line of her
    // building tax.
    add(tables::SoldCalc, ana_, {{"SATUL", sql::quote("Deal")}, {"GRUPA", sql::quote("Impozit pe cladiri")}, {"DATORI", "100"}, {"DEPOZI", "0"}, {"MAJORI", "0"}});
    receipt(ana_, 1, 12, QDate(2014, 3, 10), "Impozit pe cladiri", 80, 0);
    receipt(ana_, 2, 13, QDate(2014, 3, 11), "Impozit pe cladiri", 0, 0);
    // Ion pays no penalties: the 4 he paid count in the credit of his fine.
    add(tables::SoldCalc, ion_, {{"SATUL", sql::quote("Deal")}, {"GRUPA", sql::quote("Amenzi")}, {"DATORI", "50"}, {"DEPOZI", "0"}, {"MAJORI", "9"}});
    // A debit of 200 dated 1 April 2014, which the workbook lists as BD 3/01.04.2014.
    add(tables::Debit, ion_, {{"GRUPA", sql::quote("Amenzi")}, {"NR", "3"}, {"DINDATA", sql::date({2014, 4, 1})},
                             {"SUMAINI", "200"}});
    // 30 paid plus 4 penalties gives a credit of 34, and the balance is 50 + 200 - 34 = 216.
    receipt(ion_, 3, 14, QDate(2014, 5, 6), "Amenzi", 30, 4);
  }

  // Inserts a receipt whose TOTAL is paid plus penalties, with every other amount column zero.
  void receipt(std::int64_t idgos, std::int64_t id, std::int64_t number, const QDate& day, const QString& group,
               std::int64_t paid, std::int64_t penalties) {
    add(tables::Chitante, idgos,
        {{"IDCHIT", sql::number(id)}, {"NR", sql::number(number)}, {"DATAI", sql::date(day)},
         {"GRUPA", sql::quote(group)}, {"RESTANTA", "0"}, {"DEPOZIT", "0"}, {"CURENT", sql::number(paid)},
         {"MAJOR", sql::number(penalties)}, {"MAJOREST", "0"}, {"REDUCERE", "0"},
         {"TOTAL", sql::number(paid + penalties)}, {"TIP", sql::quote("C")}});
  }

  // Every file of the data directory with the hash of its bytes.
  QMap<QString, QByteArray> dataFiles() const {
    QMap<QString, QByteArray> files;
    // Files ending in .lck and files that cannot be opened are left out, so only readable data
    // files must match before and after a listing.
    for (QDirIterator it(dataDir(), QDir::Files); it.hasNext();) {
      QFile file(it.next());
      if (file.fileName().endsWith(".lck") || !file.open(QIODevice::ReadOnly)) continue;
      files.insert(file.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
  }
  // Every listing, including one that stops, must leave this folder empty.
  QStringList scratchFiles() const { return QDir(dir_.filePath("scratch")).entryList(QDir::Files); }

  // Selects every role in village Deal, which holds Ana and Ion.
  static reports::ListingSelection deal() {
    reports::ListingSelection s;
    s.village = "Deal";
    return s;
  }

  std::int64_t ana_ = 0, ion_ = 0;
};

// Builds the ledger pages in memory without a workbook, so this test runs without LibreOffice.
TEST_F(RolRegisterTest, LedgersReadFromTheTablesWithHeadingSummaryAndNoPenaltiesRule) {
  const reports::LedgerPage ana =
      reports::ledgerPage(reports::readLedgerSources(*db_, dataDir(), ana_), 2014, today_);
  EXPECT_EQ(ana.heading.locality, "Localitatea : Deal");
  EXPECT_EQ(ana.heading.role, "9");
  EXPECT_EQ(ana.heading.name, "POPA ANA");
  EXPECT_EQ(ana.heading.address, "Str. Vii 2");
  EXPECT_EQ(ana.heading.code, "CNP/CUI: 2900101123456");
  // The property summary comes from the last amount of Ana's debt row, 80.5.
  EXPECT_EQ(ana.heading.property, "Cladire = 80.5;");
  QStringList texts;
  for (const reports::LedgerLine& line : ana.lines) texts << line.text;
  // The building-tax group holds the opening line, the 2014 debit and the receipt, followed by
  // three single-space lines, and then the fines group opens. The cancelled receipt adds no line.
  EXPECT_EQ(texts, QStringList({"L.R. / L.P.", "Debit 2014", "Chit.12/10.03.2014", " ", " ", " ", "L.R. / L.P."}));
  // Balance after the receipt: 100 + 60 - 80 = 80.
  EXPECT_EQ(ana.lines[2].balance, 80);

  const reports::LedgerPage ion =
      reports::ledgerPage(reports::readLedgerSources(*db_, dataDir(), ion_), 2014, today_);
  // Ion's fine has three lines: the opening, the debit document and the receipt.
  ASSERT_EQ(ion.lines.size(), 3);
  EXPECT_EQ(ion.lines[0].penalties, 0);  // NOTAX "DA"
  EXPECT_EQ(ion.lines[2].text, "Chit.14/06.05.2014");
  // Credit is 30 + 4, since penalties paid by a taxpayer without penalties count as payment.
  EXPECT_EQ(ion.lines[2].credit, 34);
  EXPECT_EQ(ion.lines[2].balance, 216);

  // A taxpayer missing from the register prints with an empty heading.
  const reports::LedgerPage nobody = reports::ledgerPage(reports::readLedgerSources(*db_, dataDir(), 999), 2014, today_);
  EXPECT_TRUE(nobody.heading.name.isEmpty());
  EXPECT_TRUE(nobody.heading.locality.isEmpty());
}

TEST_F(RolRegisterTest, WorkbookLaysOutEachLedgerInVillageAndNumericRoleOrder) {
  if (!sheet_test::libreOfficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  // Hashes taken before the listing prove that it writes nothing but the output workbook.
  const auto before = dataFiles();
  // 2 is the number of ledgers written, one for Ana and one for Ion.
  ASSERT_EQ(produce("rol-register", deal(), "rol.xlsx"), 2);
  EXPECT_EQ(dataFiles(), before);
  EXPECT_TRUE(scratchFiles().isEmpty());

  // Rows of the sheet computed here from the fixture: column -> text, "" empty.
  using Row = std::map<int, std::string>;
  // Four heading rows per taxpayer: the locality with the Nr.ROL caption, the role under it, the
  // name with its code, and the address.
  const auto heading = [](const std::string& role, const std::string& person, const std::string& address) {
    return std::vector<Row>{{{1, "Localitatea : Deal"}, {10, "Nr.ROL"}},
                            {{10, role}},
                            {{2, "Contribuabil:"}, {4, person}},
                            {{2, "Adresa:"}, {4, address}}};
  };
  const Row columnTitles1{{1, "TIP"}, {4, "Documentul pe baza caruia"}};
  const Row columnTitles2{{1, "IMPOZIT"}, {4, "se face debitarea sau incasarea"}, {7, "DEBIT"}, {8, "CREDIT"},
                          {9, "SOLD"}, {10, "MAJ."}};
  const Row blank{{4, " "}};
  // Role 9 comes before role 10 because roles are ordered as numbers; as text, "10" would sort
  // first.
  std::vector<Row> expected = heading("9", "POPA ANA        CNP/CUI: 2900101123456", "Str. Vii 2");
  const std::vector<Row> ana{{{1, "Cladire = 80.5;"}},
                             {},
                             columnTitles1,
                             columnTitles2,
                             {{1, "IMPOZIT PE CLADIRI"}, {4, "L.R. / L.P."}, {7, "100"}, {9, "100"}},
                             {{4, "Debit 2014"}, {7, "60"}, {9, "160"}},
                             {{4, "Chit.12/10.03.2014"}, {8, "80"}, {9, "80"}},
                             blank,
                             blank,
                             blank,
                             {{1, "AMENZI"}, {4, "L.R. / L.P."}},
                             {},
                             {}};
  expected.insert(expected.end(), ana.begin(), ana.end());
  const auto ion = heading("10", "ION ION        CNP/CUI: 1800101123456", "Str. Vii 3");
  expected.insert(expected.end(), ion.begin(), ion.end());
  const std::vector<Row> ionLines{{},
                                  columnTitles1,
                                  columnTitles2,
                                  {{1, "AMENZI"}, {4, "L.R. / L.P."}, {7, "50"}, {9, "50"}},
                                  {{4, "BD 3/01.04.2014"}, {7, "200"}, {9, "250"}},
                                  {{4, "Chit.14/06.05.2014"}, {8, "34"}, {9, "216"}}};
  expected.insert(expected.end(), ionLines.begin(), ionLines.end());

  // expected[n] is compared with sheet row n + 1.
  const auto rows = sheet("rol.xlsx", "Sheet1");
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const int r = static_cast<int>(n) + 1;
    // All ten columns are compared, so a cell expected empty must also be empty in the sheet.
    for (int column = 1; column <= 10; ++column) {
      SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(column));
      const auto cell = expected[n].find(column);
      EXPECT_EQ(csvCell(rows, r, column), cell == expected[n].end() ? "" : cell->second);
    }
  }
  EXPECT_LE(rows.size(), expected.size() + 2);  // only the two empty rows after the last ledger
}

TEST_F(RolRegisterTest, AnEmptySelectionOrAFailedWriteLeavesNoFileAndNoChange) {
  const auto before = dataFiles();
  reports::ListingSelection nowhere;
  nowhere.village = "Vale";
  // Vale has no roles, so nothing is produced and the selection's own title is used for the
  // message.
  EXPECT_EQ(produce("rol-register", nowhere, "none.xlsx"), std::nullopt);
  ASSERT_FALSE(ui_.messages.isEmpty());
  EXPECT_EQ(ui_.messages.last().title, "Selectare ROL-uri");
  EXPECT_EQ(ui_.messages.last().text, "Nu exista nici un ROL in intervalul specificat!");
  EXPECT_FALSE(QFile::exists(output("none.xlsx")));

  // A folder that does not exist: the workbook cannot be saved.
  EXPECT_EQ(produce("rol-register", deal(), "missing/rol.xlsx"), std::nullopt);
  EXPECT_EQ(ui_.messages.last().title, "Registrul de ROL");
  EXPECT_FALSE(QFile::exists(output("missing/rol.xlsx")));
  // Neither failure changes the data files or leaves a scratch file.
  EXPECT_EQ(dataFiles(), before);
  EXPECT_TRUE(scratchFiles().isEmpty());
}

// The property summary is cut between words into rows of the report line's width.
TEST(LedgerSummary, WrapsBetweenWordsKeepingEveryWord) {
  // "Livada = 1 ha;" is 14 characters, and adding " Cladiri" would pass 16, so the break falls
  // after it. "Cladiri = 80 mp;" fills exactly 16.
  EXPECT_EQ(reports::wrappedLines("Livada = 1 ha; Cladiri = 80 mp;", 16),
            QStringList({"Livada = 1 ha;", "Cladiri = 80 mp;"}));
  // A word longer than the width is kept whole on its own row rather than split.
  EXPECT_EQ(reports::wrappedLines("Foarte-lunga-denumire = 2;", 10), QStringList({"Foarte-lunga-denumire", "= 2;"}));
  // Empty text gives no rows at all.
  EXPECT_TRUE(reports::wrappedLines("", 10).isEmpty());
}

}  // namespace
}  // namespace dajdor::testing
