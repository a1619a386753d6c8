// The fiscal certificate: how the taxpayer is addressed, what he owns and owes
// as the document says it, and the remembered values a confirmed one moves.
#include "enforce/fiscal_certificate.h"

#include "register/building_tax.h"
#include "store/models.h"
#include "store/schema.h"
#include "store/scripted_interaction.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "support/insert_row.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace dajdor::enforce {
namespace {

using testing::insertRow;

// Serves as the default receipt date and as the date printed on the issued certificate.
const QDate kToday(2014, 6, 10);

// Role 12 is the role in the Identificare row that CertificateDataTest writes to the register.
collect::TaxpayerHeader taxpayer(const QString& tip, const QString& cnp) {
  collect::TaxpayerHeader t;
  t.IDGOS = 1;
  t.ROL = "12";
  t.SATUL = "DEALU";
  t.NUMEP = "POPESCU ION";
  t.ADRESA = "Str. Mare 3";
  t.TIP = tip;
  t.CNP = cnp;
  return t;
}

// The values registered for `key`, in order, as the document gets them.
QList<QByteArray> valuesOf(const NoticePairs& pairs, const QByteArray& key) {
  // An absent key gives an empty list. A key registered more than once gives all of its values, in
  // order.
  QList<QByteArray> values;
  for (const auto& [k, v] : pairs)
    if (k == key) values.append(v.rtf());
  return values;
}

TEST(FiscalCertificatePairs, TaxpayerIsAddressedByKindAndCode) {
  // Among these CNPs, only the one starting with 2 is addressed "doamna"; an empty CNP still gets
  // the "C.N.P. " prefix. A legal person's code is trimmed and prefixed with "C.F.".
  const struct {
    const char *tip, *cnp, *address, *code;
  } cases[] = {
      {"FIZICA", "2850101123456", "doamna", "C.N.P. 2850101123456"},
      {"FIZICA", "", "domnul", "C.N.P. "},
      {"FIZICA", "1850101123456", "domnul", "C.N.P. 1850101123456"},
      {"FIZICA", "5010101123456", "domnul", "C.N.P. 5010101123456"},
      {"JURIDICA", " 2345678", "persoana juridica", "C.F. 2345678"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cnp);
    CertificateFacts facts;
    facts.taxpayer = taxpayer(c.tip, c.cnp);
    const NoticePairs pairs = certificatePairs(facts, {});
    EXPECT_EQ(valuesOf(pairs, "[DL]"), QList<QByteArray>{c.address});
    EXPECT_EQ(valuesOf(pairs, "[CNP]"), QList<QByteArray>{c.code});
  }
}

TEST(FiscalCertificatePairs, DebtTableTakesBalancesDebitsThenFixedTaxesWithTheirAccounts) {
  CertificateFacts facts;
  facts.taxpayer = taxpayer("FIZICA", "1");
  const QList<QByteArray> dashes(kCertificateDebtRows, "-");
  // With no balance, the first and fifteenth rows hold a dash in every column.
  EXPECT_EQ(valuesOf(certificatePairs(facts, {}), ".DEN1."), QList<QByteArray>{"-"});
  for (const char* stem : {"DEN", "C", "R", "M", "T"})
    EXPECT_EQ(valuesOf(certificatePairs(facts, {}), QByteArray(".") + stem + "15."), QList<QByteArray>{"-"});

  collect::TaxLine building;
  building.GRUPA = "Impozit pe cladiri";
  building.CUR1 = 120;
  building.RAM1 = 30;
  building.MAJOR1 = 4;
  collect::DebitLine debit;
  debit.GRUPA = "Chirie";
  debit.SUMAC = 200;
  debit.MAJOR = 9;
  collect::OtherTaxLine fee;
  fee.GRUPA = "Taxa salubrizare";
  fee.CUR1 = 50;
  fee.REST1 = 10;
  // Rows are filled with tax lines first, then debits, then fixed taxes. A tax line shows CUR1,
  // RAM1 and MAJOR1. A debit shows SUMAC, a rest of 0, MAJOR and no account. A fixed tax shows
  // CUR1, REST1 and a penalty of 0.
  facts.balance.taxes = {building};
  facts.balance.debits = {debit};
  facts.balance.others = {fee};
  // For a FIZICA taxpayer, the account comes from the first of the two codes, so building tax
  // shows 21A070101 and not 21A070102.
  facts.budgetCodes = {{1, "Impozit pe cladiri", "21A070101", "21A070102", "I"},
                       {20, "Taxa salubrizare", "21A360250", "21A360250J", "T"}};
  const NoticePairs pairs = certificatePairs(facts, {});
  // Collects row n's five cells, .DEN n., .C n., .R n., .M n. and .T n., in column order.
  const auto row = [&](int n) {
    QList<QByteArray> cells;
    for (const char* stem : {"DEN", "C", "R", "M", "T"})
      cells += valuesOf(pairs, QByteArray(".") + stem + QByteArray::number(n) + ".");
    return cells;
  };
  EXPECT_EQ(row(1), (QList<QByteArray>{"Impozit pe cladiri", "120", "30", "4", "21A070101"}));
  EXPECT_EQ(row(2), (QList<QByteArray>{"Chirie", "200", "0", "9", "-"}));
  EXPECT_EQ(row(3), (QList<QByteArray>{"Taxa salubrizare", "50", "10", "0", "21A360250"}));
  EXPECT_EQ(row(4), (QList<QByteArray>{"-", "-", "-", "-", "-"}));
  EXPECT_EQ(row(15), row(4));
}

TEST(FiscalCertificatePairs, PropertyIsTheChoiceOrEveryChoice) {
  const QStringList choices{kAllProperties, "teren arabil intravilan, cu suprafata de 0.50 ha", "Autoturism marca DACIA"};
  // A single choice is returned as it is. The all-properties entry, an empty choice or the trimmed
  // all-properties text all give every other choice joined by ", ".
  EXPECT_EQ(chosenProperty(choices[2], choices), "Autoturism marca DACIA");
  EXPECT_EQ(chosenProperty(kAllProperties, choices), choices[1] + ", " + choices[2]);
  EXPECT_EQ(chosenProperty("", choices), choices[1] + ", " + choices[2]);
  EXPECT_EQ(chosenProperty(kAllProperties.trimmed(), choices), choices[1] + ", " + choices[2]);
}

// A data directory with the taxpayer's pages and vehicles, and an agricultural
// register beside it.
class CertificateDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Data and the register sit side by side under the temporary directory; the register dir is
    // the one isRegisterDirectory accepts.
    ASSERT_TRUE(QDir().mkpath(data()) && QDir().mkpath(registerDir()));
    db_ = std::make_unique<engine::Database>(data().toStdString());
    for (const QString& file : {tables::Pag1, tables::Pag2, tables::Pag4, tables::AutoDet})
      sql::execute(*db_, "CREATE TABLE " + sql::table(data(), file) + " " + schema::findTable(file)->createList());
    // Two buildings: 80.5 mp from 1970 with material 0, and 20 mp from 2001 with material 1. Each
    // building has its own zone and rank.
    insertRow(*db_, data(), tables::Pag2,
              {{"IDGOS", "1"}, {"C1S", "80.5"}, {"C1A", "1970"}, {"C1C", "0"}, {"C1Z", sql::quote("A")},
               {"C1R", sql::quote("I")}, {"C2S", "20"}, {"C2A", "2001"}, {"C2C", "1"}, {"C2Z", sql::quote("B")},
               {"C2R", sql::quote("II")}});
    insertRow(*db_, data(), tables::Pag4, {{"IDGOS", "1"}, {"CCA", "250"}, {"AL1B", "0.5"}});
    insertRow(*db_, data(), tables::AutoDet,
              {{"IDGOS", "1"}, {"IDDETA", "1"}, {"TipAuto", sql::quote("Autoturisme")}, {"Marca", sql::quote("DACIA")},
               {"Capacit", "1390"}, {"Serie", sql::quote("UU1234")}, {"SerieM", sql::quote("")}});
    sql::execute(*db_, "CREATE TABLE " + sql::table(registerDir(), "Identificare.dbf") +
                           " (IDID DECIMAL(10,0), ROL CHAR(9))");
    sql::execute(*db_, "CREATE TABLE " + sql::table(registerDir(), "Cap2B.dbf") +
                           " (IDID DECIMAL(10,0), ANUL DECIMAL(4,0), RAND DECIMAL(4,0), TARLA CHAR(10), "
                           "NRTARLA CHAR(10), NRPARC CHAR(10), SUPIN DECIMAL(10,0), SUPEX DECIMAL(10,0))");
    insertRow(*db_, registerDir(), "Identificare.dbf", {{"IDID", "7"}, {"ROL", sql::quote("12")}});
    const auto parcel = [&](int year, int rand, const char* tarla, int in, int out) {
      insertRow(*db_, registerDir(), "Cap2B.dbf",
                {{"IDID", "7"}, {"ANUL", sql::number(year)}, {"RAND", sql::number(rand)}, {"TARLA", sql::quote(tarla)},
                 {"NRTARLA", sql::quote("4")}, {"NRPARC", sql::quote("12/1")}, {"SUPIN", sql::number(in)},
                 {"SUPEX", sql::number(out)}});
    };
    // The 2013 parcel must not appear for year 2014. The other two are written out of order, and
    // they come out by RAND, so T10 comes before T20.
    parcel(2014, 2, "T20", 0, 25000);
    parcel(2013, 1, "T9", 100, 0);
    parcel(2014, 1, "T10", 2500, 0);
  }
  QString data() const { return dir_.filePath("Data"); }
  QString registerDir() const { return dir_.filePath("RA2010"); }

  QTemporaryDir dir_;
  std::unique_ptr<engine::Database> db_;
};

TEST_F(CertificateDataTest, TickedRegisterGivesParcelsThenBuildingsThenTheCar) {
  const TaxpayerProperty property = readTaxpayerProperty(*db_, data(), 1);
  CertificateRequest request;
  // With the register box unticked there are no lines, and [CAP2B] holds a single space.
  EXPECT_TRUE(certificatePropertyLines(*db_, property, taxpayer("FIZICA", "1"), request, 2014).isEmpty());
  CertificateFacts facts;
  EXPECT_EQ(valuesOf(certificatePairs(facts, request), "[CAP2B]"), QList<QByteArray>{" "});

  request.fromRegister = true;
  request.registerDir = registerDir();
  ASSERT_TRUE(isRegisterDirectory(registerDir()));
  facts.propertyLines = certificatePropertyLines(*db_, property, taxpayer("FIZICA", "1"), request, 2014);
  // Square metres become hectares: 2500 is 0.25 HA intravilan and 25000 is 2.5 HA extravilan.
  // Material 0 reads "1 sau 2" and material 1 reads "3, 4 sau 5".
  EXPECT_EQ(facts.propertyLines,
            (QStringList{"Tarla T10 nr.4, Parcela 12/1, Suprafata: 0.25 HA, intravilan;",
                         "Tarla T20 nr.4, Parcela 12/1, Suprafata: 2.5 HA, extravilan;",
                         "Cladire cu suprafata de 80.50 mp, an constructie 1970 cod material 1 sau 2",
                         "Cladire cu suprafata de 20.00 mp, an constructie 2001 cod material 3, 4 sau 5",
                         "Autoturisme marca DACIA capacitate 1390 cmc serie sasiu UU1234"}));
  EXPECT_EQ(valuesOf(certificatePairs(facts, request), "[CAP2B]").size(), 5);
  EXPECT_FALSE(isRegisterDirectory(data()));
}

TEST_F(CertificateDataTest, ChoicesListLandBuildingsWithTheirTaxableValueAndVehicles) {
  admin::Rates rates;
  rates.setText("ICZAR1", "100");
  rates.setText("IC2ZBR2", "10");
  // Each building's taxable value is its area times the rate set here: 80.5 × 100 = 8050.00 and 20
  // × 10 = 200.00. Taxpayer 2 has no rows, so only the all-properties choice is offered.
  EXPECT_EQ(propertyChoices(readTaxpayerProperty(*db_, data(), 1), rates),
            (QStringList{kAllProperties, "teren curti-constructii cu suprafata de 250.00 mp",
                         "teren arabil intravilan, cu suprafata de 0.50 ha",
                         "cladire cu suprafata de 80.50 mp si valoare impozabila de 8050.00 lei",
                         "cladire cu suprafata de 20.00 mp si valoare impozabila de 200.00 lei",
                         "Autoturism marca DACIA capacitate 1390 cmc serie sasiu UU1234"}));
  EXPECT_EQ(propertyChoices(readTaxpayerProperty(*db_, data(), 2), rates), QStringList{kAllProperties});
}

// Issuing: the typed number printed, the counter moved by one from its own value
// under the settings file's lock, the stamp duty, purpose and register box kept.
TEST_F(CertificateDataTest, IssuingPrintsTheTypedNumberAndMovesTheRememberedValues) {
  SettingsFile settings(data() + "/Dajdor.set");
  settings.WriteCounter("SERVER", "CFNR", "7");
  CertificateMemory memory(settings, data());
  // The default request takes the counter's value 7 as its number, today as its receipt date, and
  // the given village as its location.
  CertificateRequest request = defaultCertificateRequest(memory, kToday, "DEALU");
  EXPECT_EQ(request.number, "7");
  EXPECT_EQ(request.located, "DEALU");
  EXPECT_EQ(request.receiptDate, kToday);
  EXPECT_FALSE(request.fromRegister);
  request.number = "100";
  request.purpose = "  vanzare   imobil ";
  request.stampDuty = "15";

  CertificateFacts facts;
  facts.taxpayer = taxpayer("FIZICA", "2850101123456");
  ScriptedInteraction interaction;
  TRTFReplace document([](const QString&) { return true; });
  document.setRTFDest(dir_.filePath("Cert0.rtf"));
  // Without the model file, the issue fails with one message and the counter stays at 7.
  EXPECT_FALSE(IssueFiscalCertificate(document, interaction, memory, data(), facts, request));
  ASSERT_EQ(interaction.messages.size(), 1);
  EXPECT_EQ(interaction.messages[0].text, "Va lipseste fisierul " + certificateModelPath(data()) + " !");
  EXPECT_EQ(memory.nextNumber(), "7") << "no number is spent without a model";

  ASSERT_TRUE(ExtractModel("CFISCAL", certificateModelPath(data())));
  ASSERT_TRUE(IssueFiscalCertificate(document, interaction, memory, data(), facts, request));
  QFile written(document.RTFDest());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray text = written.readAll();
  // The typed 100 is printed, but the counter moves from its own 7 to 8. The purpose is stored
  // with its spaces collapsed, and the stamp duty is remembered.
  EXPECT_TRUE(text.contains("Nr. 100 din 10.06.2014")) << text.toStdString();
  EXPECT_TRUE(text.contains("doamna \\b POPESCU ION"));
  EXPECT_EQ(memory.nextNumber(), "8");
  EXPECT_EQ(memory.stampDuty(), "15");
  EXPECT_EQ(memory.purposes(), QStringList{"vanzare imobil"});
  EXPECT_FALSE(memory.registerBoxTicked());

  request.fromRegister = true;
  request.purpose = "vanzare imobil";
  // The same purpose is not stored twice. The ticked register box is remembered, and the next
  // default request is ticked once the register dir is remembered as well.
  ASSERT_TRUE(IssueFiscalCertificate(document, interaction, memory, data(), facts, request));
  EXPECT_EQ(memory.nextNumber(), "9");
  EXPECT_EQ(memory.purposes(), QStringList{"vanzare imobil"});
  EXPECT_TRUE(memory.registerBoxTicked());
  memory.rememberRegisterDir(registerDir());
  EXPECT_TRUE(defaultCertificateRequest(memory, kToday, "DEALU").fromRegister);
}

}  // namespace
}  // namespace dajdor::enforce
