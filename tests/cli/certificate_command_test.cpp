// dajdor-cli certificate run as a program: the certificate written from the
// directory's model with the dialog's defaults, the counter moved, and its refusals.
#include "cli/cli_run.h"
#include "store/schema.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"
#include "users/users_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

// Fixture for the certificate command. It creates the tables the command reads, one natural-person
// taxpayer (IDGOS 1) owing 40 lei, the tax's classification codes, an RTF model with placeholders,
// the certificate counter set to 7, and a cashier login.
class CertificateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(data()));
    engine::Database db(data().toStdString());
    for (const QString file : {"Gospodar.dbf", "SoldCalc.dbf", "Datorii.dbf", "Debit.dbf", "Chitante.dbf",
                               "CODCL.dbf", "Pag1.dbf", "Pag2.dbf", "Pag4.dbf", "AutoDet.dbf"})
      sql::execute(db, "CREATE TABLE " + sql::table(data(), file) + " " + schema::findTable(file)->createList());
    // The tests expect [dl] to come out as "doamna" for this taxpayer, and the model's village
    // field to show DEALU.
    insertRow(db, data(), "Gospodar.dbf",
              {{"IDGOS", "1"}, {"SATUL", sql::quote("DEALU")}, {"ROL", sql::quote("12")},
               {"NUMEP", sql::quote("POPESCU ION")}, {"CNP", sql::quote("2850101123456")},
               {"TIP", sql::quote("FIZICA")}, {"NOTAX", sql::quote("NU")}});
    // The 40 lei still owed, which become the debt shown on the certificate's first tax line.
    insertRow(db, data(), "SoldCalc.dbf",
              {{"IDRES", "5"}, {"IDGOS", "1"}, {"GRUPA", sql::quote("Impozit pe cladiri")}, {"SUMA", "40"},
               {"REST", "40"}, {"TIP", sql::quote("A")}});
    // Of the two codes, the expected certificate shows CODCLF, 21A070101, for this "FIZICA"
    // taxpayer.
    insertRow(db, data(), "CODCL.dbf",
              {{"IDCOD", "1"}, {"GRUPA", sql::quote("Impozit pe cladiri")}, {"CODCLF", sql::quote("21A070101")},
               {"CODCLJ", sql::quote("21A070102")}, {"TIP", sql::quote("I")}});
    // A model in the data folder, named CFiscal3.rtf. Fields in brackets are filled from the
    // taxpayer and the certificate. Fields between dots form the tax lines, and the expected
    // output shows "-" for them when there is no second line.
    QFile model(data() + "/CFiscal3.rtf");
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.write("{\\rtf1\\ansi\r\n\\pard Nr. [CERTNR] din [CERTDATA], [dl] [NUMEP], sat [SUPPOZ]\\par\r\n"
                "[Cap2B]\\par\r\n.Den1. .c1. .r1. .m1. .T1.; .Den2. .T2.\\par\r\n}\r\n");
    model.close();
    // The next certificate number. The first certificate is therefore numbered 7, and the counter
    // then reads 8.
    SettingsFile(data() + "/Dajdor.set").WriteCounter("SERVER", "CFNR", "7");
    UsersFile users = UsersFile::inDirectory(data());
    users.createWithFirstAdministrator();
    users.append({"CASIER", "22", UserLevel::Cashier, ""});
  }

  QString data() const { return dir_.filePath("Data"); }
  QString out() const { return dir_.filePath("Cert.rtf"); }
  QString counter() const { return SettingsFile(data() + "/Dajdor.set").ReadCounter("SERVER", "CFNR"); }

  // Every run is made as the cashier, with a fixed date, so the penalties and the printed date do
  // not depend on the day the test runs. Each run writes to the same Cert.rtf.
  CliRun certificate(const QStringList& rest) {
    return cli(QStringList{data(), "certificate", "--user", "CASIER", "--password", "22", "--date", "15.05.2014",
                           "--out", out()} + rest);
  }

  QTemporaryDir dir_;
};

TEST_F(CertificateCommandTest, WritesTheCertificateWithTheDialogsDefaultsAndMovesTheCounter) {
  // The only positional argument is the taxpayer's IDGOS.
  const CliRun run = certificate({"1"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "Certificat Fiscal Nr. 7 din 15.05.2014\n");
  QFile document(out());
  ASSERT_TRUE(document.open(QIODevice::ReadOnly));
  // On 15 May the 40 lei owed at 31 March carry 2 months of penalties.
  EXPECT_EQ(document.readAll(),
            "{\\rtf1\\ansi\r\n\\pard Nr. 7 din 15.05.2014, doamna POPESCU ION, sat DEALU\\par\r\n"
            " \\par\r\nImpozit pe cladiri 40 0 2 21A070101; - -\\par\r\n}\r\n");
  EXPECT_EQ(counter(), "8");

  // A number typed with --number is printed as given, yet the stored counter still moves from 8 to
  // 9.
  const CliRun typed = certificate({"1", "--number", "100", "--located", "VALEA"});
  ASSERT_EQ(typed.code, 0) << typed.err.toStdString();
  EXPECT_EQ(typed.out, "Certificat Fiscal Nr. 100 din 15.05.2014\n");
  EXPECT_EQ(counter(), "9");
}

TEST_F(CertificateCommandTest, RefusalsExplain) {
  const struct {
    QStringList arguments;
    int code;
    const char* message;
  } cases[] = {
      {{"9"}, 1, "Nu exista contribuabilul cu IDGOS 9."},
      {{"1", "--from-register", "/no/such/dir"}, 1, "Calea indicata nu este corecta!"},
      {{"1", "--id-type", "PASAPORT"}, 2, "Actul de identitate este C.I. sau B.I."},
      {{"1", "--stamp-duty", "1234567"}, 2, "Taxa de timbru este un numar intreg de cel mult 6 cifre"},
      {{"1", "--request-date", "31.02.2014"}, 2, "--request-date nu este o data"},
  };
  for (const auto& c : cases) {
    const CliRun run = certificate(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.message;
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << c.message;
  }
  // No refusal moved the counter or wrote the certificate.
  EXPECT_EQ(counter(), "7");
  EXPECT_FALSE(QFile::exists(out()));
}

}  // namespace
}  // namespace dajdor::testing
