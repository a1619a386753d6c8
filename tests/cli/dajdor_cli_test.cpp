// dajdor-cli run as a program: the transfer of a commune or of some taxpayers,
// and every refusal leaving the directory as it was.
#include "cli/cli_run.h"
#include "admin/rates.h"
#include "admin/settings_catalogue.h"
#include "register/taxpayer_register.h"
#include "store/create_tables.h"
#include "store/scripted_interaction.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "users/users_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

// Fixture for the transfer and village commands. It builds a complete data directory holding five
// taxpayers, each with 2 in Pag1's L1A, and a users file with an administrator, an operator and a
// cashier.
class DajdorCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The config location is sent into the temporary folder, both for the started program through
    // its environment and for this process through QSettings. Neither can then read or write the
    // real user settings.
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("config"));
    ASSERT_TRUE(QDir().mkpath(data()));
    {
      engine::Database db(data().toStdString());
      SettingsFile settings(data() + "/" + SettingsFile::kFileName);
      ScriptedInteraction ui;
      // Creates the full set of tables and the settings file from the initial rows, before any
      // taxpayer is added.
      CreateTables(db, data(), admin::initialIniRows(), settings, ui);
      admin::Rates rates;
      // Adds a taxpayer, then sets L1A to 2 on its Pag1 row. The test message reads this as 2 ha
      // of arable land, which the transfer turns into 80 lei of debt.
      const auto add = [&](const QString& village, const QString& role, const QString& name) {
        reg::Taxpayer t;
        t.village = village;
        t.role = role;
        t.name = name;
        const std::int64_t id = reg::AddTaxpayer(db, data(), settings, t, rates);
        sql::execute(db, "UPDATE " + sql::table(data(), "Pag1.dbf") + " SET L1A=2 WHERE IDGOS=" + sql::number(id));
        return id;
      };
      // ids_ keeps the order of adding: 0 to 2 are VALENI roles 1 to 3, 3 is DEALU 4, and 4 is the
      // DEALU taxpayer without a role.
      for (const char* role : {"1", "2", "3"}) ids_.append(add("VALENI", role, QStringLiteral("VALENI ") + role));
      ids_.append(add("DEALU", "4", "DEALU 4"));
      ids_.append(add("DEALU", "", "FARA ROL"));
    }
    UsersFile users = UsersFile::inDirectory(data());
    users.createWithFirstAdministrator();
    users.append({"OPERATOR", "11", UserLevel::Operator, ""});
    users.append({"CASIER", "22", UserLevel::Cashier, ""});
  }

  QString data() const { return dir_.filePath("Data"); }

  CliRun transfer(const QString& user, const QString& password, const QStringList& which) {
    return cli(QStringList{data(), "transfer", "--user", user, "--password", password} + which);
  }
  // Every file of a folder with its size and time of change.
  static QStringList snapshot(const QString& dir) {
    QStringList files;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
      files.append(QStringLiteral("%1 %2 %3").arg(f.fileName()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch()));
    return files;
  }
  // The select's %1 is replaced by the Datorii table. The first column of each row is returned as
  // text.
  QStringList column(const QString& select) {
    engine::Database db(data().toStdString());
    QStringList values;
    const auto rs = sql::query(db, select.arg(sql::table(data(), "Datorii.dbf")));
    for (std::size_t r = 0; r < rs->rowCount(); ++r) values.append(QString::fromStdString(rs->value(r, 0).toString()));
    return values;
  }

  struct Refusal {
    QStringList arguments;
    int code;
    const char* err;
  };
  // Each command refused with its exit code and message, nothing printed and nothing written.
  void expectRefused(const QList<Refusal>& cases) {
    const QStringList before = snapshot(data());
    for (const Refusal& k : cases) {
      const CliRun run = cli(k.arguments);
      EXPECT_EQ(run.code, k.code) << k.arguments.join(' ').toStdString();
      EXPECT_TRUE(run.err.startsWith(k.err)) << run.err.toStdString();
      EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(snapshot(data()), before);
  }

  QTemporaryDir dir_;
  QList<std::int64_t> ids_;
};

TEST_F(DajdorCliTest, TheWholeCommuneWithATaxpayerWithoutARole) {
  const CliRun run = transfer("OPERATOR", "11", {"--all"});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  // The four taxpayers with a role are transferred. The one without a role is refused and named on
  // stderr.
  EXPECT_EQ(run.out, "Au fost adaugate la plata 4 ROL-uri si respinse 1 ROL-uri.\n");
  EXPECT_EQ(run.err, "FARA ROL nu are trecut ROL-ul si a fost respins.\n");
  EXPECT_EQ(column("SELECT ROL FROM %1 ORDER BY ROL"), QStringList({"1", "2", "3", "4"}));
  // Every debt row holds 80, which is 2 ha at 40 lei.
  EXPECT_EQ(column("SELECT DISTINCT SUMA FROM %1"), QStringList({"80"})) << "2 ha of arable land at 40 lei";
  const QStringList before = snapshot(data());
  // The user name is padded with spaces and still accepted. The rerun reports the same counts but
  // writes nothing to the Datorii files.
  const CliRun again = transfer(" ADMIN ", "482", {"--all"});
  EXPECT_EQ(again.out, run.out);
  EXPECT_EQ(snapshot(data()).filter("Datorii"), before.filter("Datorii")) << "a rerun writes nothing";
}

TEST_F(DajdorCliTest, SomeTaxpayersByIdgos) {
  // Unknown IDGOS 999 is refused on its own, while the two known taxpayers are still transferred.
  const CliRun run = transfer("ADMIN", "482", {QString::number(ids_[3]), "999", QString::number(ids_[0])});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Au fost adaugate la plata 2 ROL-uri si respinse 1 ROL-uri.\n");
  EXPECT_EQ(run.err, "Nu exista contribuabilul cu IDGOS 999.\n");
  EXPECT_EQ(column("SELECT ROL FROM %1 ORDER BY ROL"), QStringList({"1", "4"}));
}

TEST_F(DajdorCliTest, RefusalsWriteNothing) {
  const QList<Refusal> cases = {
      {{data(), "transfer", "--user", "ADMIN", "--password", "483", "--all"}, 1, "Utilizator sau parola gresita.\n"},
      {{data(), "transfer", "--user", "CASIER", "--password", "22", "--all"}, 1,
       "Utilizatorul CASIER nu are dreptul sa adauge la plata.\n"},
      {{data(), "transfer", "--user", "ADMIN", "--password", "482"}, 2, "Dati fie --all, fie IDGOS-urile"},
      {{data(), "transfer", "--user", "ADMIN", "--password", "482", "--all", "3"}, 2, "Dati fie --all"},
      {{data(), "transfer", "--user", "ADMIN", "--all"}, 2, "Lipsesc --user sau --password."},
      {{data(), "transfer", "--user", "ADMIN", "--password", "482", "x1"}, 2, "Argument neinteles: x1"},
      {{data(), "plateste"}, 2, "Comanda necunoscuta: plateste"},
  };
  expectRefused(cases);

  // A folder without Gospodar.dbf is refused with code 1, and nothing at all, not even a hidden
  // file, is created in it.
  const QString empty = dir_.filePath("Empty");
  ASSERT_TRUE(QDir().mkpath(empty));
  const CliRun run = cli({empty, "transfer", "--user", "ADMIN", "--password", "482", "--all"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "Directorul " + empty +
                         " nu este un director de date Dajdor (nu contine Gospodar.dbf); nu a fost modificat nimic.\n");
  EXPECT_TRUE(QDir(empty).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  // Without a password the call is a command-line error, and the missing folder is not created.
  EXPECT_EQ(cli({dir_.filePath("Missing"), "transfer", "--all"}).code, 2);
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("Missing")));
}

TEST_F(DajdorCliTest, ATaxAndAQuantityForAVillage) {
  {
    engine::Database db(data().toStdString());
    // The first VALENI taxpayer is the only one with a nonzero C1S in Pag2. --only-with-houses is
    // expected to pick it alone.
    sql::execute(db, "UPDATE " + sql::table(data(), "Pag2.dbf") + " SET C1S=50 WHERE IDGOS=" + sql::number(ids_[0]));
  }
  const QStringList login = {"--user", "OPERATOR", "--password", "11"};
  const CliRun tax = cli(QStringList{data(), "add-tax"} + login +
                         QStringList{"--village", "VALENI", "--tax", "Iluminat", "--value", "12", "--only-with-houses"});
  EXPECT_EQ(tax.code, 0) << tax.err.toStdString();
  EXPECT_EQ(tax.out, "Taxa Iluminat, in valoare de 12 lei a fost adaugata la toata localitatea VALENI.\n");
  EXPECT_EQ(column("SELECT IDGOS FROM %1 WHERE GRUPA=\"Iluminat\" AND SUMA=12"), QStringList{QString::number(ids_[0])});
  // Without --only-with-houses, all three VALENI taxpayers get the tax.
  const CliRun all = cli(QStringList{data(), "add-tax"} + login +
                         QStringList{"--village", "VALENI", "--tax", "Paza", "--value", "5"});
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(column("SELECT ROL FROM %1 WHERE GRUPA=\"Paza\" ORDER BY ROL"), QStringList({"1", "2", "3"}));

  const CliRun quantity = cli(QStringList{data(), "fixed-quantity"} + login +
                              QStringList{"--village", "DEALU", "--tax", "Salubritate", "--quantity", "3"});
  EXPECT_EQ(quantity.code, 0) << quantity.err.toStdString();
  EXPECT_EQ(quantity.out, "Taxa a fost stabilita la toata localitatea.\n");
  engine::Database db(data().toStdString());
  // Only rows with a nonzero LIN3 are read. Exactly two are expected, the first being DEALU 4, and
  // the second one holds the quantity 3.
  const auto rs = sql::query(db, "SELECT IDGOS, LIN3 FROM " + sql::table(data(), "Pag7.dbf") + " WHERE LIN3<>0 ORDER BY IDGOS");
  ASSERT_EQ(rs->rowCount(), 2u);
  EXPECT_EQ(rs->value(0, 0).toInt(), ids_[3]);
  EXPECT_EQ(rs->value(1, 1).toInt(), 3);
}

TEST_F(DajdorCliTest, VillageOperationsRefuseWhatTheyCannotDo) {
  const QStringList admin = {"--user", "ADMIN", "--password", "482"};
  const QList<Refusal> cases = {
      {QStringList{data(), "add-tax", "--user", "CASIER", "--password", "22", "--village", "VALENI", "--tax", "Paza",
                   "--value", "5"},
       1, "Utilizatorul CASIER nu are dreptul sa adauge taxe.\n"},
      {QStringList{data(), "add-tax"} + admin + QStringList{"--village", "VALENI", "--tax", "Paza"}, 2,
       "Lipsesc --village, --tax sau --value."},
      {QStringList{data(), "add-tax"} + admin + QStringList{"--village", "VALENI", "--tax", "Paza", "--value", "1234567"},
       2, "--value trebuie sa fie un numar pozitiv de cel mult 6 cifre."},
      {QStringList{data(), "add-tax"} + admin + QStringList{"--village", "VALE", "--tax", "Paza", "--value", "5"}, 1,
       "Localitatea VALE nu este in lista localitatilor; nu a fost modificat nimic.\n"},
      {QStringList{data(), "add-tax"} + admin +
           QStringList{"--village", "VALENI", "--tax", "Impozit pe cladiri", "--value", "5"},
       1, "Taxa Impozit pe cladiri nu este o taxa (tip T)"},
      {QStringList{data(), "fixed-quantity"} + admin +
           QStringList{"--village", "VALENI", "--tax", "Taxa pe pasune", "--quantity", "2"},
       1, "Taxa Taxa pe pasune nu este una din: Concesionari, Iluminat"},
      {QStringList{data(), "fixed-quantity"} + admin +
           QStringList{"--village", "VALENI", "--tax", "Paza", "--quantity", "2", "--only-with-houses"},
       2, "Optiune necunoscuta sau fara valoare: --only-with-houses"},
  };
  expectRefused(cases);
}

TEST_F(DajdorCliTest, HelpWithoutArguments) {
  const CliRun run = cli({});
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.out.startsWith("dajdor-cli DIR transfer --user NAME --password PW (--all | IDGOS...)"));
}

// The help is made from the table of commands: every command has its own, and
// the README shows the whole of it as the program prints it.
TEST_F(DajdorCliTest, HelpOfEveryCommandAndTheReadme) {
  // "--help" alone prints the same text as running with no arguments.
  const QString help = cli({"--help"}).out;
  EXPECT_EQ(help, cli({}).out);
  const QStringList names = {"transfer", "balance",        "cash-register", "payments-list", "centraliser", "add-tax",
                             "fixed-quantity", "pay", "receipt", "cancel"};
  for (const QString& name : names) {
    const QString synopsis = "dajdor-cli DIR " + name + " --user NAME --password PW";
    // Each command's synopsis either opens the help or starts one of its lines.
    EXPECT_TRUE(help.contains("\n" + synopsis) || help.startsWith(synopsis)) << name.toStdString();
    // A command's own help is given both without and with the data folder before it, and in both
    // cases it mentions DAJDOR_PASSWORD.
    for (const QStringList& asked : {QStringList{name, "--help"}, QStringList{data(), name, "--help"}}) {
      const CliRun own = cli(asked);
      EXPECT_EQ(own.code, 0);
      EXPECT_TRUE(own.out.startsWith(synopsis)) << own.out.toStdString();
      EXPECT_TRUE(own.out.contains("DAJDOR_PASSWORD")) << name.toStdString();
    }
  }
  QFile readme(DAJDOR_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  // The README must hold the full help exactly as printed, inside a code fence.
  EXPECT_TRUE(QString::fromUtf8(readme.readAll()).contains("```\n" + help + "```\n"))
      << "the README's dajdor-cli help differs from `dajdor-cli --help`:\n" << help.toStdString();
}

// One reading of the command line for every command: the same words for the
// same mistake, exit code 2, nothing written.
TEST_F(DajdorCliTest, EveryCommandRefusesTheSameMistakeAlike) {
  const QStringList admin = {"--user", "ADMIN", "--password", "482"};
  QList<Refusal> cases;
  for (const QString& name : QStringList{"transfer", "balance", "cash-register", "payments-list", "centraliser", "add-tax",
                                         "fixed-quantity", "pay", "receipt", "cancel"}) {
    // An option that no command knows.
    cases.append({QStringList{data(), name} + admin + QStringList{"--bogus"}, 2,
                  "Optiune necunoscuta sau fara valoare: --bogus\n"});
    // --user as the last word has no value, and it gets the same message as an unknown option.
    cases.append({QStringList{data(), name, "--password", "482", "--user"}, 2,
                  "Optiune necunoscuta sau fara valoare: --user\n"});
    // Giving only --password is reported as missing credentials.
    cases.append({QStringList{data(), name, "--password", "482"}, 2, "Lipsesc --user sau --password.\n"});
  }
  expectRefused(cases);
}

TEST_F(DajdorCliTest, PasswordFromTheEnvironmentOrStandardInput) {
  // IDGOS 999 does not exist, so a login that succeeds still adds nothing and reports 0 added and
  // 1 refused.
  const QStringList unknownTaxpayer = {data(), "transfer", "--user", "ADMIN", "999"};
  const QString refusedOne = "Au fost adaugate la plata 0 ROL-uri si respinse 1 ROL-uri.\n";
  struct Case {
    const char* what;
    QStringList extra;
    // As the cases use it, the input holds text to write on standard input and entries to add to
    // the environment.
    CliInput input;
    int code;
    QString out;
  } const cases[] = {
      {"environment", {}, {{}, {"DAJDOR_PASSWORD=482"}, {}}, 0, refusedOne},
      {"standard input", {"--password", "-"}, {"482\n", {}, {}}, 0, refusedOne},
      {"wrong on standard input", {"--password", "-"}, {"483\n", {}, {}}, 1, ""},
      {"the argument before the environment", {"--password", "482"}, {{}, {"DAJDOR_PASSWORD=1"}, {}}, 0, refusedOne},
      {"none", {}, {}, 2, ""},
  };
  for (const Case& c : cases) {
    const CliRun run = cli(unknownTaxpayer + c.extra, c.input);
    EXPECT_EQ(run.code, c.code) << c.what << ": " << run.err.toStdString();
    EXPECT_EQ(run.out, c.out) << c.what;
  }
}

}  // namespace
}  // namespace dajdor::testing
