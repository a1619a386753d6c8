// The register of summonses: its order, the re-sorting by a column, the dates
// not set, and its export.
#include "enforce/enforce_fixture.h"
#include "enforce/summons_register.h"
#include "sheet/workbook.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"

namespace dajdor::testing {
namespace {

// Holds three taxpayers and four summonses. Gospodar.dbf's household 4 is inserted by hand, with
// no CNP or type, which is why its cells for those columns are empty.
class SummonsRegisterTest : public EnforceTest {
 protected:
  void SetUp() override {
    EnforceTest::SetUp();
    addTaxpayer(1, "7");
    addTaxpayer(2, "3", "JURIDICA");
    // The values are SQL literals, so text fields carry their own quotes and numbers go in bare.
    insert("Gospodar.dbf", {{"IDGOS", "4"}, {"ROL", "\"5\""}, {"NUMEP", "\"ANA BRAD\""}, {"SATUL", "\"VALEA\""}});
    // Summons 1 and 3 of role 7, 2 of role 3 (cancelled), 4 of ANA BRAD.
    addSummons(1, 1, {2014, 4, 1}, 0, "NU", "");
    // DATACONF is a day number, with 0 for not communicated. The grid shows 41738 as 09.04.2014
    // and 41700 as 02.03.2014.
    addSummons(2, 2, {2014, 3, 1}, 41738, "DA", "Decedat");
    addSummons(3, 1, {2014, 5, 1}, 0, "NU", "");
    addSummons(4, 4, {2014, 2, 1}, 41700, "NU", "");
  }
  void addSummons(int id, int idgos, const QDate& day, int communicated, const QString& cancelled,
                  const QString& reason) {
    // SUMA is 10 times the id and NR equals the id, so the expected orders can be read straight
    // from the ids. TIPCONF is POSTA only for a communicated summons.
    insert("Somatii.dbf", {{"IDSOM", sql::number(id)},
                           {"IDGOS", sql::number(idgos)},
                           {"NR", sql::number(id)},
                           {"DINDATA", sql::number(dayNumber(day))},
                           {"SUMA", sql::number(10 * id)},
                           {"DATACONF", sql::number(communicated)},
                           {"TIPCONF", sql::quote(communicated ? "POSTA" : "")},
                           {"ANULAT", sql::quote(cancelled)},
                           {"OBS", sql::quote(reason)}});
  }
  // Returns the IDSOM values in register order. An empty sortField asks for the default order.
  QList<std::int64_t> order(const QString& sortField = {}) {
    QList<std::int64_t> ids;
    for (const auto& row : enforce::readSummonsRegister(*db_, dataDir(), sortField)) ids.append(row.summons.IDSOM);
    return ids;
  }
};

TEST_F(SummonsRegisterTest, ByNameAndNumberOrByTheColumnChosen) {
  // The default order goes by name, then by number: ANA BRAD (4), CONTRIBUABIL 3 (2), then
  // CONTRIBUABIL 7 with numbers 1 and 3.
  EXPECT_EQ(order(), (QList<std::int64_t>{4, 2, 1, 3}));
  EXPECT_EQ(order("DINDATAS"), (QList<std::int64_t>{4, 2, 1, 3}));
  // Not communicated first, then by day number, not by the text of the date.
  EXPECT_EQ(order("DATACONFS"), (QList<std::int64_t>{1, 3, 4, 2}));
  // The amounts 10, 20, 30 and 40 belong to summonses 1 to 4.
  EXPECT_EQ(order("SUMA"), (QList<std::int64_t>{1, 2, 3, 4}));
  // The roles are 3, 5, 7 and 7, and the two role-7 summonses keep their register order, 1 before
  // 3.
  EXPECT_EQ(order("ROL"), (QList<std::int64_t>{2, 4, 1, 3}));
  // Anything but a column keeps the register's order.
  EXPECT_EQ(order("IDGOS; DROP"), (QList<std::int64_t>{4, 2, 1, 3}));
}

// Each row is rendered through registerCell in the order of summonsRegisterColumns. An
// uncommunicated date reads " - ".
TEST_F(SummonsRegisterTest, CellsAsTheGridShowsThem) {
  const auto rows = enforce::readSummonsRegister(*db_, dataDir());
  QStringList seen;
  for (const auto& row : rows) {
    QStringList cells;
    for (const auto& column : enforce::summonsRegisterColumns()) cells.append(enforce::registerCell(row, column.field));
    seen.append(cells.join('|'));
  }
  EXPECT_EQ(seen, (QStringList{"ANA BRAD|5||VALEA|4|01.02.2014|NU||40|02.03.2014|POSTA||",
                               "CONTRIBUABIL 3|3|1700101123456|DEALU|2|01.03.2014|DA|Decedat|20|09.04.2014|POSTA||JURIDICA",
                               "CONTRIBUABIL 7|7|1700101123456|DEALU|1|01.04.2014|NU||10| - |||FIZICA",
                               "CONTRIBUABIL 7|7|1700101123456|DEALU|3|01.05.2014|NU||30| - |||FIZICA"}));
}

// The expected cells use 1-based rows and columns: row 1 holds the band titles, row 2 the column
// titles, and rows 3 to 6 the four summonses, hence lastRow is 6.
TEST_F(SummonsRegisterTest, ExportWritesTheBandsTitlesAndRows) {
  const QString path = dir_.filePath("Somatii.xlsx");
  enforce::exportSummonsRegister(enforce::readSummonsRegister(*db_, dataDir()), path);
  sheet::Workbook book(path.toStdString());
  sheet::Worksheet& sheet = book.sheet(0);
  EXPECT_EQ(sheet.text(1, 1), "Titulat");
  EXPECT_EQ(sheet.text(1, 5), "Somatie - Titlu");
  EXPECT_EQ(sheet.text(1, 10), "Confirmare");
  EXPECT_EQ(sheet.text(2, 6), "Din data");
  EXPECT_EQ(sheet.text(3, 1), "ANA BRAD");
  // The amount is read as a number, not as text.
  EXPECT_EQ(sheet.number(3, 9), 40.0);
  EXPECT_EQ(sheet.text(6, 10), " - ");
  EXPECT_EQ(sheet.lastRow(), 6);
}

}  // namespace
}  // namespace dajdor::testing
