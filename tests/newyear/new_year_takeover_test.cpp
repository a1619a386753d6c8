/*
 * Tests the takeover of the 2013 data directory into 2014. A table of cases each seeds taxpayer
 * 1's old rows, runs the takeover with the case's options and compares chosen new-year rows with
 * the expected ones. The fixture tests cover a whole run (settings, the users file, taxpayers,
 * progress texts, and an old year changed only by its closing mark), purchases or sales that
 * cannot be applied, a failed run that leaves both years untouched, the refusal of a new year that
 * already holds taxpayers, and a rerun that only closes the old year.
 */
#include "newyear/new_year_fixture.h"

#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"
#include "support/file_bytes.h"
#include "users/users_file.h"

#include <QDir>

#include <functional>

namespace dajdor::testing {
namespace {

using newyear::TakeoverOptions;

// The group shared by the SoldCalc and Debit rows below. Its amounts land in the LIN2, PEN2 and
// SOLD2 columns of Pag8.
const QString kBuildings = "Impozit pe cladiri";

// These wrap a value in the matching SQL literal helper, so insert receives field/literal pairs.
QPair<QString, QString> text(const char* field, const QString& value) { return {field, sql::quote(value)}; }
QPair<QString, QString> num(const char* field, std::int64_t value) { return {field, sql::number(value)}; }
QPair<QString, QString> day(const char* field, const QDate& value) { return {field, sql::date(value)}; }

// A Check is one SELECT on the new year and its expected rows, each joined by '|'. An empty rows
// list means the statement must return nothing.
struct Check {
  QString fields, file, rest;
  QStringList rows;
};

const Check pag8Of1(const QMap<QString, int>& values) { return {kPag8Fields, "Pag8.dbf", "WHERE IDGOS=1", {pag8Row(values)}}; }
// No Datorii row at all may be carried into the new year.
const Check noCarriedDebt{"IDDAT", "Datorii.dbf", "", {}};

struct Case {
  const char* name;
  std::function<void(NewYearTest&)> oldYear;  // the rows of taxpayer 1
  TakeoverOptions options;
  QList<Check> expected;
};

// Built directly inside a loop rather than by the gtest runner, so it needs an empty TestBody and
// calls SetUp itself. Each case gets its own object and therefore its own temporary directory.
class TakeoverCase : public NewYearTest {
 public:
  void TestBody() override {}
  void run(const Case& c) {
    SetUp();
    addTaxpayer(1, "NU");
    c.oldYear(*this);
    takeOver(c.options);
    for (const Check& check : c.expected)
      EXPECT_EQ(newRows(check.fields, check.file, check.rest), check.rows) << check.file.toStdString();
  }
};

// A 30-lei deposit in the buildings group becomes SOLD2 30 in the new Pag8.
void overpaidBuildings(NewYearTest& t) {
  t.insert("SoldCalc.dbf", {num("IDRES", 1), num("IDGOS", 1), text("GRUPA", kBuildings), num("DEPOZ", 30)});
}
// A 100-lei purchase with penalties from 1 July. Five months at 2 % of 100 gives the PEN2 10 that
// the case expects.
void buildingDebit(NewYearTest& t) {
  t.insert("Debit.dbf", {num("IDDEB", 1), num("IDGOS", 1), text("GRUPA", kBuildings), text("CATEG", "Cumparare"),
                         day("PENDATA", QDate(2013, 7, 1)), num("SUMAINI", 100), num("SUMAC", 100)});
}
// 100 lei of arrears plus the 100-lei debit give LIN2 200. PEN2 is the carried 7, plus 22 on the
// arrears (eleven months at 2 % of 100, from 1 January), plus the debit's 10.
void buildingArrearsWithPenalties(NewYearTest& t) {
  t.insert("SoldCalc.dbf",
           {num("IDRES", 1), num("IDGOS", 1), text("GRUPA", kBuildings), num("DATOR", 100), num("MAJOR", 7)});
  buildingDebit(t);
}
// The setting and every taxpayer's NOTAX are set before the rows are added. The case expects only
// the debit's 10 lei of penalty to survive.
void withoutPenalties(NewYearTest& t) {
  t.setOldSetting("FARAMAJORARI", "DA");
  sql::execute(t.oldDb(), "UPDATE " + sql::table(t.oldDir(), "Gospodar.dbf") + " SET NOTAX=" + sql::quote("DA"));
  buildingArrearsWithPenalties(t);
}
// The Salubritate arrears of 45 end up in LIN9. The "Taxa firma" group is carried over as its own
// Datorii row (ownGroupDebt below).
void feeAndOwnGroupArrears(NewYearTest& t) {
  t.insert("Datorii.dbf", {num("IDDAT", 1), num("IDGOS", 1), text("GRUPA", "Salubritate"), text("DENUM", "Salubritate"),
                           num("REST", 45), text("TIP", "A")});
  t.insert("Datorii.dbf", {num("IDDAT", 2), num("IDGOS", 1), text("GRUPA", "Taxa firma"), text("DENUM", "Taxa firma"),
                           text("DOCJUS", "HCL 4"), day("DINDATA", QDate(2013, 3, 5)), num("REST", 45),
                           text("TIP", "M")});
}
// The old Pag8 values (LIN2 77, PEN2 3) only come through unchanged in the case where both options
// are off.
void everythingWithAnOldPag8(NewYearTest& t) {
  sql::execute(t.oldDb(), "UPDATE " + sql::table(t.oldDir(), "Pag8.dbf") + " SET LIN2=77, PEN2=3");
  overpaidBuildings(t);
  feeAndOwnGroupArrears(t);
}
// A sale subtracts each value from its field. VAL1 "0" leaves L1A at 4, and VAL2 "1,5" is read
// with a decimal comma, so L2A goes from 10 to 8.5.
void saleWithACommaInItsSecondValue(NewYearTest& t) {
  sql::execute(t.oldDb(), "UPDATE " + sql::table(t.oldDir(), "Pag1.dbf") + " SET L1A=4, L2A=10");
  t.insert("Debit.dbf", {num("IDDEB", 1), num("IDGOS", 1), text("GRUPA", "Impozit pe teren intravilan"),
                         text("CATEG", "Vanzare"), text("FISIER", "PAG1"), text("CAMP1", "L1A"), text("VAL1", "0"),
                         text("CAMP2", "L2A"), text("VAL2", "1,5")});
}

// IDDAT 500 comes from the counter seeded in SetUp. SATUL and ROL come from taxpayer 1 (DEALU,
// 11). The old REST of 45 becomes both REST and RESTINI, and SUMA starts at 0.
const Check ownGroupDebt{"IDDAT, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, SUMA, REST, REDUC, UM, CANT, TIP, SUMA2, "
                         "RESTINI, IDGOS, NR",
                         "Datorii.dbf",
                         "",
                         {"500|05.03.2013|DEALU|11|Taxa firma|Taxa firma|HCL 4|0|45|0|buc|1|M|0|45|1|0"}};

// The Part's cases; a debit from 1 July carries five calendar months of 2 %.
const Case kCases[] = {
    {"30 lei overpaid building tax", overpaidBuildings, {}, {pag8Of1({{"SOLD2", 30}})}},
    {"a 100-lei building debit with its penalty", buildingDebit, {}, {pag8Of1({{"LIN2", 100}, {"PEN2", 10}})}},
    {"arrears with their penalties from 1 January, the carried ones and the debit's",
     buildingArrearsWithPenalties,
     {},
     {pag8Of1({{"LIN2", 200}, {"PEN2", 7 + 22 + 10}})}},
    {"Fara majorari: only the debit's penalty", withoutPenalties, {}, {pag8Of1({{"LIN2", 200}, {"PEN2", 10}})}},
    {"Salubritate arrears of 45 and an administrator's own group", feeAndOwnGroupArrears, {},
     {pag8Of1({{"LIN9", 45}}), ownGroupDebt}},
    {"without the fees: only the main taxes", everythingWithAnOldPag8, {true, false},
     {pag8Of1({{"SOLD2", 30}}), noCarriedDebt}},
    {"both options unchecked: Pag8 as last year, no debt", everythingWithAnOldPag8, {false, false},
     {pag8Of1({{"LIN2", 77}, {"PEN2", 3}}), noCarriedDebt}},
    {"a sale with VAL1 0 and VAL2 1,5", saleWithACommaInItsSecondValue, {},
     {{"L1A, L2A", "Pag1.dbf", "WHERE IDGOS=1", {"4|8.5"}}}},
};

// SCOPED_TRACE adds the case name to every failure reported inside this iteration.
TEST(NewYearTakeover, CarriesThePartsCases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TakeoverCase test;
    test.run(c);
  }
}

TEST_F(NewYearTest, TakesOverSettingsUsersTaxpayersAndPagesThenClosesTheOldYear) {
  addTaxpayer(1);
  addTaxpayer(2);
  // The settings bytes are taken before the run, so the check below proves the new year receives
  // the file exactly as it was before the closing mark was written.
  const QByteArray oldSettings = readBytes(oldDir() + "/Dajdor.set");
  const QMap<QString, QByteArray> before = dataFiles(oldDir());
  const newyear::TakeoverResult result = takeOver();
  EXPECT_EQ(result.taxpayers, 2);
  EXPECT_TRUE(result.problems.isEmpty());
  EXPECT_TRUE(result.closingProblem.isEmpty());
  EXPECT_EQ(newRows("IDGOS, ROL", "Gospodar.dbf", "ORDER BY IDGOS"), (QStringList{"1|11", "2|12"}));
  // s.mpg must arrive in the new year with the same bytes the old year had.
  EXPECT_EQ(readBytes(newDir() + "/s.mpg"), before.value("s.mpg"));
  EXPECT_EQ(readBytes(newDir() + "/Dajdor.set"), oldSettings);
  // The progress texts must appear in exactly this order.
  EXPECT_EQ(ui_.progressTexts, (QStringList{"Preiau setarile...", "Operez debite 2013...", "Calculez ramasitele..."}));

  // The old year: only the closing mark was written.
  QMap<QString, QByteArray> after = dataFiles(oldDir());
  EXPECT_EQ(SettingsFile(oldDir() + "/Dajdor.set").ReadSetting("SERVER", "ADMINBLOCAT2013"), "DA");
  // Dajdor.set is dropped from both maps, so every other old-year file must be byte-for-byte
  // unchanged.
  after.remove("Dajdor.set");
  QMap<QString, QByteArray> unchanged = before;
  unchanged.remove("Dajdor.set");
  EXPECT_EQ(after, unchanged);
  // No working folder may remain beside the two data directories.
  EXPECT_EQ(besideData(), (QStringList{"Data2013", "Data2014"}));
}

// Debit 8 names a field that does not exist (NUEXIS) and has a non-number value ("abc"), but its
// third value, "2,25", still applies to L4A. Debit 9 names page PAG9. The case expects three
// reports, with the deposit and the valid value still taken over.
TEST_F(NewYearTest, APurchaseOrSaleThatCannotBeAppliedIsReportedAndTheRestTakenOver) {
  addTaxpayer(1);
  insert("SoldCalc.dbf", {num("IDRES", 1), num("IDGOS", 1), text("GRUPA", kBuildings), num("DEPOZ", 30)});
  insert("Debit.dbf", {num("IDDEB", 8), num("IDGOS", 1), num("NR", 7), text("CATEG", "Cumparare"),
                       text("DOCJUS", "Contract"), text("FISIER", "PAG1"), text("CAMP1", "NUEXIS"),
                       text("VAL1", "2"), text("CAMP2", "L3A"), text("VAL2", "abc"), text("CAMP3", "L4A"),
                       text("VAL3", "2,25")});
  insert("Debit.dbf", {num("IDDEB", 9), num("IDGOS", 1), num("NR", 8), text("CATEG", "Vanzare"),
                       text("FISIER", "PAG9"), text("CAMP1", "L1A"), text("VAL1", "1")});
  const newyear::TakeoverResult result = takeOver();
  QStringList reported;
  for (const newyear::TakeoverProblem& p : result.problems) {
    EXPECT_EQ(p.IDGOS, 1);
    EXPECT_EQ(p.taxpayer, "ROL 11, DEALU");
    // section(' ', 0, 2) keeps the first three words of the document, for example "Cumparare nr.
    // 7".
    reported.append(p.document.section(' ', 0, 2) + " " + p.field);
  }
  EXPECT_EQ(reported, (QStringList{"Cumparare nr. 7 NUEXIS", "Cumparare nr. 7 L3A", "Vanzare nr. 8 L1A"}));
  EXPECT_EQ(newRows("L1A, L4A", "Pag1.dbf"), QStringList{"0|2.25"});
  EXPECT_EQ(newRows(kPag8Fields, "Pag8.dbf"), QStringList{pag8Row({{"SOLD2", 30}})});
}

// A throwing takeover must leave both directories' bytes and the folder list exactly as they were.
TEST_F(NewYearTest, AFailedTakeoverLeavesTheNewYearEmptyAndTheOldYearOpen) {
  addTaxpayer(1);
  // Two rows of one group whose arrears together do not fit LIN2.
  for (int id : {1, 2})
    insert("SoldCalc.dbf", {num("IDRES", id), num("IDGOS", 1), text("GRUPA", kBuildings), num("DATOR", 999999)});
  const QMap<QString, QByteArray> oldBefore = dataFiles(oldDir()), newBefore = dataFiles(newDir());
  EXPECT_ANY_THROW(takeOver());
  EXPECT_EQ(dataFiles(newDir()), newBefore);
  EXPECT_EQ(dataFiles(oldDir()), oldBefore);
  EXPECT_EQ(besideData(), (QStringList{"Data2013", "Data2014"}));
}

// The first run fills the new year. The second must throw a StoreError and leave every new-year
// file as the first run left it.
TEST_F(NewYearTest, ANewYearThatHoldsTaxpayersIsRefused) {
  addTaxpayer(1);
  takeOver();
  const QMap<QString, QByteArray> taken = dataFiles(newDir());
  try {
    takeOver();
    FAIL() << "a second takeover ran";
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().contains("contine deja contribuabili")) << e.message().toStdString();
  }
  EXPECT_EQ(dataFiles(newDir()), taken);
}

// This imitates a run that stopped after the new year was in place: the closing setting is set
// back to "NU", and a closing note is written holding the old directory and the year, one per
// line.
TEST_F(NewYearTest, ATakeoverKilledAfterThePutInPlaceOnlyClosesTheOldYearOnTheRerun) {
  addTaxpayer(1);
  takeOver();
  setOldSetting("ADMINBLOCAT2013", "NU");  // as if killed before the mark
  writeBytes(newDir() + "/" + newyear::kClosingNote, (oldDir() + "\n2013\n").toUtf8());
  // The rerun reports itself as resumed, writes the closing mark and deletes the note.
  const newyear::TakeoverResult result = takeOver();
  EXPECT_TRUE(result.resumed);
  EXPECT_EQ(SettingsFile(oldDir() + "/Dajdor.set").ReadSetting("SERVER", "ADMINBLOCAT2013"), "DA");
  EXPECT_FALSE(QFileInfo::exists(newDir() + "/" + newyear::kClosingNote));
}

}  // namespace
}  // namespace dajdor::testing
