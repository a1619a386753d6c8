// "Certificat Fiscal" from the collections window through TCFiscDet, and the
// notices of payment from TPerSelect, as the clerk runs them.
#include "collect/collect_window_fixture.h"
#include "collect/ui/collections_window.h"
#include "collect/ui/notices_of_payment.h"
#include "collect/ui/report_range_dialog.h"
#include "enforce/ui/collections_enforcement.h"
#include "enforce/ui/fiscal_certificate_dialog.h"

#include "store/models.h"
#include "store/schema.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dajdor::testing {
namespace {

// Creates the extra tables the documents read. It adds a taxpayer with a CNP and one balance. It
// adds a 75 m² building row (Pag2) and one car (AutoDet). It checks that the document models were
// set up. It then makes a register folder holding an empty Cap2B.dbf.
class DocumentWindowsTest : public CollectWindowTest {
 protected:
  void SetUp() override {
    CollectWindowTest::SetUp();
    for (const QString file : {"CODCL.dbf", "Pag1.dbf", "Pag2.dbf", "Pag4.dbf", "AutoDet.dbf"})
      sql::execute(*db_, "CREATE TABLE " + sql::table(dataDir(), file) + " " + schema::findTable(file)->createList());
    add(StoredTaxpayer{.cnp = "2700101123456"});
    add(StoredBalance{.group = "Impozit pe cladiri", .suma = 120, .rest = 120});
    // Text values carry their own double quotes and numbers go in bare, because the pairs are
    // placed into SQL as written.
    insert("Pag2.dbf", {{"IDGOS", "1"}, {"C1S", "75"}, {"C1A", "1980"}, {"C1C", "0"}, {"C1Z", "\"A\""}, {"C1R", "\"I\""}});
    insert("AutoDet.dbf", {{"IDGOS", "1"}, {"IDDETA", "1"}, {"TipAuto", "\"Autoturisme\""}, {"Marca", "\"DACIA\""},
                           {"Capacit", "1390"}});
    // The certificate and the notices are built from these models; a failure here would make the
    // later document checks meaningless.
    ASSERT_TRUE(UpkeepModels(dataDir()).failed.isEmpty());
    ASSERT_TRUE(QDir().mkpath(registerDir()));
    // Only the file needs to exist. The register test accepts this folder and refuses the data
    // folder, which has no Cap2B.dbf.
    QFile cap2b(registerDir() + "/Cap2B.dbf");
    ASSERT_TRUE(cap2b.open(QIODevice::WriteOnly));
  }
  QString registerDir() const { return dir_.filePath("RA2010"); }
  SettingsFile settings() const { return SettingsFile(dataDir() + "/" + SettingsFile::kFileName); }
  // Gives an empty array for a file that cannot be opened.
  static QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Paths the open hooks were asked to show. The hooks record them instead of launching a viewer,
  // so tests can read the produced files.
  QStringList opened_;
};

TEST_F(DocumentWindowsTest, CertificateButtonIssuesTheCertificateOfTheBalanceShown) {
  // open records the path and reports success. ask checks the dialog as first shown, fills it in
  // as a clerk would, presses AmAles and reports whether the dialog was accepted.
  enforce::CertificateWindowHooks hooks;
  hooks.open = [this](const QString& path) {
    opened_.append(path);
    return true;
  };
  hooks.ask = [this](enforce::FiscalCertificateDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "TCFiscDet");
    EXPECT_EQ(dialog.windowTitle(), "Certificat Fiscal Persoana Fizica");
    // The proposed certificate number is 1, read from the CFNR counter that the fixture has not
    // yet advanced.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("CFNr")->text(), "1");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("NumePrenume")->text(), "POPESCU ION");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("SupPoz")->text(), "DEALU");
    EXPECT_EQ(dialog.findChild<QDateEdit*>("TaxaChitData")->date(), QDate(2014, 3, 31));
    // No register path has been saved yet, so the label says the database is unavailable.
    EXPECT_EQ(dialog.findChild<QLabel*>("CaleRA")->text(), "Baza de date indisponibila.");
    auto* property = dialog.findChild<QComboBox*>("TipSup");
    // Three kinds of property. The third is built from the AutoDet row: make and engine capacity.
    EXPECT_EQ(property->count(), 3);
    EXPECT_EQ(property->itemText(2), "Autoturism marca DACIA capacitate 1390 cmc");
    for (const char* name : {"CereNr", "CereData", "CITip", "CISeria", "CINr", "CheckBox1", "Serveste", "TimbruVal",
                             "TaxaChitNr", "LocalizareRA", "AmAles", "Renunt"})
      EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
    // Typed 55 replaces the proposed 1 and must appear on the document.
    dialog.findChild<QLineEdit*>("CFNr")->setText("55");
    dialog.findChild<QLineEdit*>("CISeria")->setText("XB");
    // The purpose has two blanks inside. CFServeste.txt later stores it with one, "vanzare
    // autoturism".
    dialog.findChild<QComboBox*>("Serveste")->setCurrentText("vanzare  autoturism");
    dialog.findChild<QLineEdit*>("TimbruVal")->setText("2");
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Keeps a screenshot of the filled dialog.
    grab(&dialog, "fiscal-certificate-dialog.png");
    dialog.findChild<QPushButton*>("AmAles")->click();
    return dialog.result() == QDialog::Accepted;
  };
  // The program hands the certificate window in at start-up, as it does here.
  collect::setEnforcementActions(enforce::collectionsEnforcement(context_, hooks));
  collect::CollectionsWindow window(context_);
  collect::setEnforcementActions({});
  ASSERT_TRUE(window.openFor(1, "DEALU"));
  auto* button = window.findChild<QPushButton*>("CertificatFiscal");
  // openFor loaded the taxpayer, so the certificate button is enabled.
  ASSERT_TRUE(button->isEnabled());
  button->click();

  // If no file was opened, the first message shown to the clerk is printed to explain why.
  ASSERT_EQ(opened_.size(), 1) << (ui_.messages.isEmpty() ? "" : ui_.messages[0].text.toStdString());
  EXPECT_TRUE(opened_[0].startsWith(QDir::tempPath() + "/Cert"));
  const QByteArray document = read(opened_[0]);
  // The typed number 55 is used with the date the dialog showed.
  EXPECT_TRUE(document.contains("Nr. 55 din 31.03.2014"));
  EXPECT_TRUE(document.contains("doamna \\b POPESCU ION"));
  EXPECT_TRUE(document.contains("Impozit pe cladiri\\cell")) << "the balance shown is the debt table's first row";
  // The building row's 75 is printed as 75.00 m².
  EXPECT_TRUE(document.contains("fiscale cu cladire cu suprafata de 75.00 mp")) << "every property, the first choice's blanks cleaned";
  // The certificate was written to the temp folder, so it is deleted here.
  QFile::remove(opened_[0]);
  // The counter moves from the proposed 1 to 2, not past the typed 55.
  EXPECT_EQ(settings().ReadCounter("SERVER", "CFNR"), "2");
  // The stamp value typed in the dialog is kept for next time.
  EXPECT_EQ(settings().ReadSetting("SERVER", "CFTAXAT"), "2");
  EXPECT_EQ(read(dataDir() + "/CFServeste.txt"), "vanzare autoturism\r\n");
}

// Checking the register box without a known register folder is undone and reported against
// LocalizareRA. A wrong folder is refused, the right one is saved, and closing the dialog stores
// the box.
TEST_F(DocumentWindowsTest, RegisterBoxNeedsTheRegistersDirectoryAndIsRememberedOnClosing) {
  SettingsFile file = settings();
  enforce::CertificateMemory memory(file, dataDir());
  enforce::FiscalCertificateDialog dialog(ui_, memory);
  dialog.load("POPESCU ION", enforce::defaultCertificateRequest(memory, QDate(2014, 3, 31), "DEALU"), {}, {});
  auto* box = dialog.findChild<QCheckBox*>("CheckBox1");
  box->setChecked(true);
  // The box reverts at once, because there is no register folder yet.
  EXPECT_FALSE(box->isChecked());
  ASSERT_EQ(ui_.problems.size(), 1);
  EXPECT_EQ(ui_.problems[0].text, "Baza de date Registru Agricol nedisponibila!");
  EXPECT_EQ(ui_.problems[0].field, "LocalizareRA");

  QString answer = dataDir();
  // Stands in for the folder picker. answer is captured by reference, so changing it changes what
  // the next locateRegister receives.
  dialog.chooseDirectory = [&answer](const QString& title) {
    EXPECT_EQ(title, "Indicati baza de date RA 2010-2014");
    return answer;
  };
  // The data folder holds no Cap2B.dbf, so it is refused with a message.
  dialog.locateRegister();
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Cale Baza de date RA 2010");
  EXPECT_EQ(ui_.messages[0].text, "Calea indicata nu este corecta!");
  // A trailing slash is added. The label and CALERA2010 still get the folder without it.
  answer = registerDir() + "/";
  dialog.locateRegister();
  EXPECT_EQ(dialog.findChild<QLabel*>("CaleRA")->text(), registerDir());
  EXPECT_EQ(file.ReadSetting("SERVER", "CALERA2010"), registerDir());
  // Now that a register folder is known, the box stays checked.
  box->setChecked(true);
  EXPECT_TRUE(box->isChecked());
  // Closing by reject still saves the box as CFDINRA "DA".
  dialog.reject();
  EXPECT_EQ(file.ReadSetting("SERVER", "CFDINRA"), "DA");
  EXPECT_EQ(file.ReadCounter("SERVER", "CFNR"), "1") << "a cancelled dialog spends no number";
}

TEST_F(DocumentWindowsTest, NoticesOfPaymentRunFromTheSelectionDialog) {
  // Runs the notices with roles from 0 to lastRole and registration number 40. The dialog callback
  // confirms at the end, and run returns what runNoticesOfPayment reports.
  const auto run = [this](const QString& lastRole) {
    return collect::runNoticesOfPayment(
        context_, nullptr,
        [this](const QString& path) {
          opened_.append(path);
          return true;
        },
        [&lastRole](collect::ReportRangeDialog& dialog) {
          EXPECT_EQ(dialog.findChild<QLabel*>("Heading")->text(), "Instiintari de plata");
          // The village combo starts on DEALU because of the SoldCalc update below, which runs
          // before the first call.
          EXPECT_EQ(dialog.findChild<QComboBox*>("SATUL")->currentText(), "DEALU");
          dialog.findChild<QLineEdit*>("ROL0")->setText("0");
          dialog.findChild<QLineEdit*>("ROL1")->setText(lastRole);
          dialog.findChild<QLineEdit*>("NrInreg")->setText("40");
          return dialog.confirm();
        });
  };
  // The dialog offers the villages of the balances.
  sql::execute(*db_, "UPDATE " + sql::table(dataDir(), "SoldCalc.dbf") + " SET SATUL=" + sql::quote("DEALU"));
  ASSERT_TRUE(run("1"));  // the whole village
  // The notice is written as Instiintare0.rtf in the application folder, not in the temp folder.
  ASSERT_EQ(opened_, QStringList{appDir() + "/Instiintare0.rtf"});
  const QByteArray document = read(opened_[0]);
  // Registration number 40 typed in the dialog, with the date the report uses.
  EXPECT_TRUE(document.contains("Nr. 40 din 31.03.2014"));
  EXPECT_TRUE(document.contains("\\b POPESCU ION"));
  EXPECT_FALSE(run("5"));  // roles 0 to 5: the taxpayer's 12 is not among them
  // A selection with no role gives this message and no document.
  EXPECT_EQ(ui_.messages.last().text, "Nu exista nici un ROL in conditiile alese!");
}

}  // namespace
}  // namespace dajdor::testing
