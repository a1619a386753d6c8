// dajdor-cli patrimven run as a program: the declaration written and its cars
// counted, or a refusal with no file.
#include "cli/cli_run.h"
#include "register/taxpayer_fixture.h"

#include "admin/settings_store.h"
#include "register/taxpayer_register.h"
#include "store/sql_helpers.h"
#include "users/users_file.h"

#include <QFile>

namespace dajdor::testing {
namespace {

// A taxpayer in VALENI, role 1, with AUTO3=2 and AUTO12=1 on Pag5. The Auto 3 printed below is
// their sum.
class PatrimVenCommandTest : public TaxpayerTest {
 protected:
  void SetUp() override {
    TaxpayerTest::SetUp();
    useFiscalCode("4305881");
    const std::int64_t idgos = add("VALENI", "1", "POPESCU ION", "1800101221144");
    exec("UPDATE %1 SET AUTO3=2, AUTO12=1 WHERE IDGOS=" + sql::number(idgos), tables::Pag5);
    UsersFile users = UsersFile::inDirectory(dataDir());
    users.createWithFirstAdministrator();
    users.append({"CASIER", "22", UserLevel::Cashier, ""});
  }

  // Stores the fiscal code as the CUILab setting and rebuilds the settings table from the rates,
  // so each case can set or clear it.
  void useFiscalCode(const QString& code) {
    rates_.setText("CUILab", code);
    admin::CreateSettingsTable(*db_, rates_);
  }
  QString out() const { return dir_.filePath("patrimven.xml"); }
  CliRun patrimven(const QStringList& options) {
    // Every run writes to patrimven.xml as the cashier; a refused run must leave no such file.
    return cli(QStringList{dataDir(), "patrimven", "--user", "CASIER", "--password", "22", "--out", out()} + options);
  }
};

const QStringList kDeclarant{"--name", "IONESCU", "--first-name", "MARIA", "--function", "INSPECTOR"};

TEST_F(PatrimVenCommandTest, WritesTheDeclarationAndCountsItsCars) {
  // The declaration holds one Auto element per car, and the count of cars is printed first.
  const CliRun run = patrimven(kDeclarant + QStringList{"--date", "05.03.2026"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "Auto\t3\nFisier\t" + out() + "\n");
  QFile file(out());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray xml = file.readAll();
  EXPECT_EQ(xml.count("<Auto>"), 3);
  // The reporting date is written without leading zeros: 05.03.2026 becomes 5.3.2026.
  EXPECT_TRUE(xml.contains(R"(Data_raportarii="5.3.2026")"));
  // The declarant's function is kept in settings under VAR FUNCTIED after a successful run.
  EXPECT_EQ(settings_->ReadSetting("VAR", "FUNCTIED"), "INSPECTOR");
}

TEST_F(PatrimVenCommandTest, RefusalsWriteNoFile) {
  struct Case {
    QString fiscalCode;
    QStringList options;
    int code;
    QString err;
  };
  const QList<Case> cases{
      {"4305881", {"--name", "IONESCU", "--first-name", "MARIA"}, 2, "Lipseste --function."},
      {"4305881", kDeclarant + QStringList{"--date", "31.02.2026"}, 2, "Data nu este de forma ZZ.LL.AAAA"},
      {"4305881", {"--name", " ", "--first-name", "MARIA", "--function", "INSPECTOR"}, 1,
       "Lipseste Numele declarantului!"},
      {"", kDeclarant, 1, "Nu ati trecut CUI-ul la Administrare!"},
  };
  // The fiscal code is set again before each case. Option errors exit 2, while a blank name or an
  // empty fiscal code is refused with 1.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.err.toStdString());
    useFiscalCode(k.fiscalCode);
    const CliRun run = patrimven(k.options);
    EXPECT_EQ(run.code, k.code);
    EXPECT_TRUE(run.err.contains(k.err)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out()));
  }
}

}  // namespace
}  // namespace dajdor::testing
