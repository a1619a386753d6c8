// Garnishment addresses: the account of each line by person type, the three
// tables of the document, and the refusals that leave no document.
#include "enforce/enforce_fixture.h"
#include "enforce/garnishment.h"
#include "store/sql_helpers.h"

namespace dajdor::testing {
namespace {

using enforce::Garnishee;
using enforce::GarnishmentLine;
using enforce::SummonsLine;

// Issue date for every call to issue(); it is printed as 01.10.2014 in the heading and after each
// title number in the account rows.
const QDate kOctober1(2014, 10, 1);
const QString kBuildings = "Impozit pe cladiri";

// Adds two classification codes and a small model to EnforceTest, so that a garnishment for
// taxpayer 1 can be issued and its printed lines compared one by one.
class GarnishmentTest : public EnforceTest {
 protected:
  void SetUp() override {
    EnforceTest::SetUp();
    // Buildings get a different account for natural and legal persons, which the person-type test
    // relies on; waste collection has one account for both.
    addCode(kBuildings, "21.A.07.01.01", "21.A.07.01.02");
    addCode("Taxa salubrizare", "21.A.36.06", "21.A.36.06");
    // The model has three detail rows, a totals row, two group rows and three account rows. Any
    // slot the lines do not reach is printed as "  -", as the expected texts show.
    const QList<QByteArray> model = {
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}",
        "\\pard Judetul [JUDET] [CUI] [INTOCMIT] [DATA]; [NUMEP] [ROL]; [NRT] [NUMETERT] [SEDIUTERT]\\par",
        "\\pard [NA1]|[DS1]|[D1]|[A1]|[T1]\\par",
        "\\pard [NA2]|[DS2]|[D2]|[A2]|[T2]\\par",
        "\\pard [NA3]|[DS3]|[D3]|[A3]|[T3]\\par",
        "\\pard [TD]|[TA]|[TT]\\par",
        "\\pard [NO1]|[DC1]|[AC1]|[TO1]; [NO2]|[DC2]|[AC2]|[TO2]\\par",
        "\\pard [GR1]|[TNRD1]|[CSD1]|[CONTV1]; [GR2]|[TNRD2]|[CSD2]|[CONTV2]; [GR3]|[CONTV3]\\par",
        "}"};
    // Written under both garnishee names, so Bank and Employer read the same model.
    writeModel("PopBanca2.rtf", model);
    writeModel("PopAngaj2.rtf", model);
  }
  // Each call takes a fresh IDCOD from nextId_. CODCLF holds the account for natural persons and
  // CODCLJ the one for legal persons.
  void addCode(const QString& group, const QString& natural, const QString& legal) {
    insert("CODCL.dbf", {{"IDCOD", sql::number(nextId_++)},
                         {"GRUPA", sql::quote(group)},
                         {"CODCLF", sql::quote(natural)},
                         {"CODCLJ", sql::quote(legal)},
                         {"TIP", sql::quote("T")}});
  }
  // Issues for taxpayer 1 on kOctober1. The callback supplies the title: the given number plus a
  // fixed third party name and seat, which appear in the heading line.
  std::optional<QList<GarnishmentLine>> issue(Garnishee to, const QString& number = "T12") {
    return enforce::IssueGarnishment(
        context(), 1, kOctober1, to,
        [number] { return enforce::GarnishmentTitle{number, "BANCA DEALU", "Str. Mare 1"}; }, interaction_,
        document_);
  }
  // Reduces the lines to "group>account" strings in order. A refused issue gives an empty list,
  // and a group without a code has nothing after the ">".
  QStringList accounts(const std::optional<QList<GarnishmentLine>>& lines) {
    QStringList seen;
    for (const GarnishmentLine& l : lines.value_or(QList<GarnishmentLine>{})) seen.append(l.line.GRUPA + ">" + l.CONTT);
    return seen;
  }
};

TEST_F(GarnishmentTest, EachLineTakesTheAccountOfItsGroupForThePersonType) {
  for (const QString tip : {"FIZICA", "JURIDICA"}) {
    // Only the taxpayer table is emptied, so the groups and debts added on the FIZICA pass stay
    // and are read again for the JURIDICA taxpayer with the same id.
    sql::execute(*db_, "DELETE FROM " + sql::table(dataDir(), "Gospodar.dbf"));
    addTaxpayer(1, "7", tip);
    if (tip == "FIZICA") {
      // A year's amount of 100 gives two building lines, one per instalment, and both take the
      // building account.
      addGroup(1, kBuildings, 100, 100);
      addDebt(1, "Taxa salubrizare", 20, 0);
      addDebt(1, "Taxa pasuni", 15, 0);  // not in CODCL
    }
    const auto lines = issue(Garnishee::Bank);
    const QString building = tip == "FIZICA" ? "21.A.07.01.01" : "21.A.07.01.02";
    EXPECT_EQ(accounts(lines), (QStringList{kBuildings + ">" + building, kBuildings + ">" + building,
                                            "Taxa salubrizare>21.A.36.06", "Taxa pasuni>"}))
        << tip.toStdString();
  }
}

TEST_F(GarnishmentTest, TheAddressListsLinesGroupsAndAccounts) {
  addTaxpayer(1, "7");
  addGroup(1, kBuildings, 51, 51);
  addDebt(1, "Taxa salubrizare", 20, 10);
  // The padded number "  T  12 " is printed as "T 12", so surrounding and repeated spaces are
  // dropped.
  ASSERT_TRUE(issue(Garnishee::Employer, "  T  12 "));
  // Worked totals: 51 splits into instalments of 26 and 25 with penalties of 4 and 1. Waste
  // collection adds 30 with no penalty, so the totals row reads 81|5|86 and the building group row
  // reads 51|5|56.
  EXPECT_EQ(documentLines(),
            (QList<QByteArray>{
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}",
                "\\pard Judetul Brasov 4384117 ANA 01.10.2014; CONTRIBUABIL 7 7; T 12 BANCA DEALU Str. Mare 1\\par",
                "\\pard Impozit pe cladiri |31.03.2014|26|4|30\\par",
                "\\pard Impozit pe cladiri |30.09.2014|25|1|26\\par",
                "\\pard Taxa salubrizare Decizie|01.02.2014|30|0|30\\par",
                "\\pard 81|5|86\\par",
                "\\pard Impozit pe cladiri|51|5|56; Taxa salubrizare|30|0|30\\par",
                "\\pard Impozit pe cladiri|T 12/01.10.2014|56|21.A.07.01.01; "
                "Taxa salubrizare|T 12/01.10.2014|30|21.A.36.06;   -|  -\\par",
                "}"}));
  EXPECT_EQ(opened_, QStringList{document_.RTFDest()});
}

TEST_F(GarnishmentTest, TwoAccountsOfOneGroupAreTwoAccountRowsAndOneGroupRow) {
  addTaxpayer(1, "7");
  const auto header = collect::readTaxpayerHeader(*db_, dataDir(), 1);
  // Two lines of the same group with different accounts, built by hand and printed through
  // PrintGarnishment without IssueGarnishment.
  const QList<GarnishmentLine> lines = {{{kBuildings, {2014, 3, 31}, 0, 40, 2, {}}, 40, "21.A.07.01.01"},
                                        {{kBuildings, {2014, 9, 30}, 0, 30, 1, {}}, 30, "21.A.07.01.02"}};
  ASSERT_TRUE(enforce::PrintGarnishment(document_, context(), *header, lines, {"T1", "", ""}, kOctober1,
                                        enforce::garnishmentModelPath(dataDir(), Garnishee::Bank)));
  const QList<QByteArray> text = documentLines();
  // The output keeps the model's nine lines; only the placeholders change.
  ASSERT_EQ(text.size(), 9);
  EXPECT_EQ(text[6], "\\pard Impozit pe cladiri|70|3|73;   -|  -|  -|  -\\par");
  // Each account row carries its own line's amount plus penalty, 40 + 2 = 42 and 30 + 1 = 31,
  // while the single group row sums them to 70|3|73.
  EXPECT_EQ(text[7],
            "\\pard Impozit pe cladiri|T1/01.10.2014|42|21.A.07.01.01; "
            "Impozit pe cladiri|T1/01.10.2014|31|21.A.07.01.02;   -|  -\\par");
}

TEST_F(GarnishmentTest, NoAddressWithoutArrearsATitleNumberOrAModel) {
  addTaxpayer(1, "7");
  addGroup(1, kBuildings, 100, 100);
  // Each case trips one refusal, and every refusal must give no lines, exactly one message and no
  // opened document. On 15.03.2014 nothing has fallen due yet, since the first instalment date is
  // 31.03.2014.
  const struct {
    const char* name;
    QDate today;
    QString number;
    bool model;
    QString message;
  } cases[] = {
      {"nothing overdue", {2014, 3, 15}, "T1", true, "Nu exista restante la acest ROL!"},
      {"no title number", kOctober1, "   ", true, "Nu ati scris nimic!"},
      {"model missing", kOctober1, "T1", false, "Nu pot citi modelul " + dataDir() + "/PopBanca2.rtf."},
  };
  for (const auto& c : cases) {
    // The removal is not undone, so the missing-model case has to stay last in the table.
    if (!c.model) QFile::remove(enforce::garnishmentModelPath(dataDir(), Garnishee::Bank));
    // Cleared for each case, so the count checks one message per refusal.
    interaction_.messages.clear();
    const auto lines = enforce::IssueGarnishment(
        context(), 1, c.today, Garnishee::Bank, [&] { return enforce::GarnishmentTitle{c.number, "", ""}; },
        interaction_, document_);
    EXPECT_FALSE(lines) << c.name;
    ASSERT_EQ(interaction_.messages.size(), 1) << c.name;
    EXPECT_EQ(interaction_.messages[0].text, c.message) << c.name;
    EXPECT_TRUE(opened_.isEmpty()) << c.name;
  }
}

}  // namespace
}  // namespace dajdor::testing
