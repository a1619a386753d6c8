// dajdor-cli notices run as a program: the village's notices written from the
// directory's model, one line per notice, and its refusals.
#include "cli/cli_run.h"
#include "store/schema.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"
#include "users/users_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

class NoticesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(data()));
    engine::Database db(data().toStdString());
    // Only the four tables the notices command reads are created.
    for (const QString file : {"Gospodar.dbf", "SoldCalc.dbf", "Datorii.dbf", "Debit.dbf"})
      sql::execute(db, "CREATE TABLE " + sql::table(data(), file) + " " + schema::findTable(file)->createList());
    // Roles 2 (owing 100), 10 (paid) and 3 (owing 40), in another village 1.
    const struct {
      int id;
      const char *rol, *village;
      int rest;
    } taxpayers[] = {{1, "2", "DEALU", 100}, {2, "10", "DEALU", 0}, {3, "3", "DEALU", 40}, {4, "1", "VALEA", 100}};
    // Each taxpayer gets one building-tax balance. A paid taxpayer gets SUMA 100 with REST 0; the
    // others get SUMA equal to REST.
    for (const auto& t : taxpayers) {
      insertRow(db, data(), "Gospodar.dbf",
                {{"IDGOS", sql::number(t.id)},
                 {"SATUL", sql::quote(t.village)},
                 {"ROL", sql::quote(t.rol)},
                 {"NUMEP", sql::quote(QString("ION ") + t.rol)},
                 {"TIP", sql::quote("FIZICA")},
                 {"NOTAX", sql::quote("NU")}});
      insertRow(db, data(), "SoldCalc.dbf",
                {{"IDRES", sql::number(10 + t.id)},
                 {"IDGOS", sql::number(t.id)},
                 {"GRUPA", sql::quote("Impozit pe cladiri")},
                 {"SUMA", sql::number(t.rest == 0 ? 100 : t.rest)},
                 {"REST", sql::number(t.rest)},
                 {"TIP", sql::quote("A")}});
    }
    // The output below shows [Nr], [Data], [NumeP], [Localitate] and [Total] filled with the
    // notice number, the --reg-date, the name, the village and the total.
    QFile model(data() + "/Instiintare.rtf");
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.write("{\\rtf1\\ansi\r\n\\pard Nr. [Nr] din [Data]: [NumeP], [Localitate], total [Total]\\par\r\n}\r\n");
    model.close();
    UsersFile users = UsersFile::inDirectory(data());
    users.createWithFirstAdministrator();
    users.append({"CASIER", "22", UserLevel::Cashier, ""});
  }

  QString data() const { return dir_.filePath("Data"); }
  QString out() const { return dir_.filePath("Instiintari.rtf"); }

  CliRun notices(const QStringList& rest) {
    // --reg-date is the date printed on each notice, while --date is the day the amounts are
    // reckoned on, 15 May per the test below.
    return cli(QStringList{data(), "notices", "--user", "CASIER", "--password", "22", "--date", "15.05.2014",
                           "--reg-date", "02.05.2014", "--out", out()} +
               rest);
  }

  QTemporaryDir dir_;
};

TEST_F(NoticesCommandTest, WritesTheVillagesNoticesAndListsThem) {
  // Role 10 owes nothing and VALEA is another village, so only roles 2 and 3 get notices, numbered
  // from 5. Each output line holds the role, IDGOS, notice number and total, followed by the
  // count.
  const CliRun run = notices({"--village", "DEALU", "--number", "5"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // On 15 May 100 owes 2 on its late first half, 40 owes 2 as one instalment.
  EXPECT_EQ(run.out.toStdString(), "2\t1\t5\t102\n3\t3\t6\t42\nInstiintari: 2\n");
  QFile document(out());
  ASSERT_TRUE(document.open(QIODevice::ReadOnly));
  // The notices are joined with a paragraph and a page break, and the model's opening and closing
  // lines appear once each.
  EXPECT_EQ(document.readAll(),
            "{\\rtf1\\ansi\r\n"
            "\\pard Nr. 5 din 02.05.2014: ION 2, DEALU, total 102\\par\r\n\\par \\page\r\n"
            "\\pard Nr. 6 din 02.05.2014: ION 3, DEALU, total 42\\par\r\n}\r\n");

  // Roles 3 to 10 leave only role 3, since 10 has paid, and numbering starts again at the --number
  // given.
  const CliRun range = notices({"--village", "DEALU", "--from-role", "3", "--to-role", "10", "--number", "1"});
  EXPECT_EQ(range.out.toStdString(), "3\t3\t1\t42\nInstiintari: 1\n");
}

TEST_F(NoticesCommandTest, RefusalsExplain) {
  struct Case {
    QStringList arguments;
    int code;
    const char* message;
  } const cases[] = {
      {{"--village", "DEALU", "--from-role", "5", "--to-role", "2", "--number", "1"}, 2, "Interval incorect!"},
      {{"--village", "DEALU", "--to-role", "0", "--number", "1"}, 2, "Nu ati ales intervalul!"},
      {{"--village", " ", "--number", "1"}, 2, "Nu aveti nici o localitate selectata!"},
      {{"--village", "DEALU", "--number", "x"}, 2, "Numarul primei instiintari"},
      {{"--village", "PADURE", "--number", "1"}, 1, "Nu exista nici un ROL in conditiile alese!"},
  };
  // Bad options exit 2 and a selection with no taxpayers exits 1. A --to-role of 0 counts as no
  // range, and a village of one blank as no village. Nothing reaches stdout in any case.
  for (const Case& c : cases) {
    const CliRun run = notices(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.message;
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << c.message;
  }
  // Without the model, an otherwise valid run fails with 1 and names the missing path.
  ASSERT_TRUE(QFile::remove(data() + "/Instiintare.rtf"));
  const CliRun missing = notices({"--village", "DEALU", "--number", "1"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.err.contains("Va lipseste fisierul " + data() + "/Instiintare.rtf !")) << missing.err.toStdString();
}

}  // namespace
}  // namespace dajdor::testing
