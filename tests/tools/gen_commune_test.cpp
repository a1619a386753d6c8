/*
 * Checks the commune generator and the gen-commune program against the files a town hall's data
 * directory holds. Most tests generate a commune into a ScratchDir through generate() and read it
 * back with Database queries. GeneratedCommune builds one 400-taxpayer commune for its whole
 * suite, and its tests only read it. validCnp and validCui recompute control digits apart from the
 * generator. bytes() blanks the update day so files from separate runs can be compared, and sums()
 * turns grouped queries into maps keyed "IDGOS|GRUPA" that the balance test sets against each
 * other. The year test runs the built program itself through the shell.
 */
#include "commune_generator.h"
#include "commune_settings.h"
#include "identity_codes.h"

#include "admin/rates.h"
#include "admin/settings_store.h"
#include "store/engine/database.h"
#include "store/schema.h"
#include "store/settings_file.h"
#include "users/users_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

using engine::Database;

// A fresh directory per use, removed afterwards.
class ScratchDir {
 public:
  // The process id in the name keeps runs in separate processes apart. Whatever an earlier run
  // left under the same name is removed first, so every use starts from an empty directory.
  explicit ScratchDir(const std::string& name)
      : path_(fs::temp_directory_path() / ("gen-commune-test-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // Errors go into `ignored`, so a directory that cannot be removed never makes the destructor
  // throw.
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Each call opens its own Database on the directory. The fixed default seed makes two calls with
// the same taxpayer count produce the same commune, which the determinism test relies on.
gencommune::RowCounts generate(const fs::path& dir, std::size_t taxpayers, std::uint64_t seed = 20140101) {
  Database db(dir.string());
  gencommune::GeneratorOptions options;
  options.taxpayers = taxpayers;
  options.seed = seed;
  return gencommune::generateCommune(db, options);
}

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Bytes 1-3 hold the day of the last update.
  if (data.size() > 4) data.replace(1, 3, "   ");
  // Files of up to four bytes come back as read. For longer ones the three day bytes become
  // spaces, so two files written on different days from the same seed still compare equal.
  return data;
}

// Rows of a statement keyed by its first columns, the rest as numbers.
std::map<std::string, std::int64_t> sums(Database& db, const std::string& sql) {
  // Each row maps "column0|column1" to the integer in column 2. For example, a row (17, Impozit pe
  // cladiri, 250) becomes "17|Impozit pe cladiri" -> 250. The statements group by those two
  // columns, so each key arises once.
  std::map<std::string, std::int64_t> out;
  auto rows = db.query(sql);
  for (std::size_t r = 0; r < rows->rowCount(); ++r)
    out[rows->value(r, 0).toString() + "|" + rows->value(r, 1).toString()] = rows->value(r, 2).toInt();
  return out;
}

// Accepts only 13 digits whose first is one of 1256789 and whose last equals the sum of the first
// twelve weighted by the digits of key, taken modulo 11, with 10 becoming 1. For 1800101221144 the
// products are 2+56+0+0+4+0+3+10+16+2+7+36 = 136, and 136 % 11 = 4, which matches the last digit.
bool validCnp(const std::string& code) {
  if (code.size() != 13 || code.find_first_not_of("0123456789") != std::string::npos) return false;
  if (std::string("1256789").find(code[0]) == std::string::npos) return false;
  static const std::string key = "279146358279";
  int s = 0;
  for (int i = 0; i < 12; ++i) s += (code[i] - '0') * (key[i] - '0');
  const int c = s % 11 == 10 ? 1 : s % 11;
  return code[12] - '0' == c;
}

// Takes 3 to 10 digits and left-pads them with zeros to ten. It weights the first nine by key and
// requires the tenth to equal s*10 % 11 % 10. For "18" the padded form is 0000000018 and s = 1*2 =
// 2. Then 20 % 11 = 9, so the control would have to be 9, and "18" is refused.
bool validCui(const std::string& code) {
  if (code.size() < 3 || code.size() > 10 || code.find_first_not_of("0123456789") != std::string::npos) return false;
  const std::string padded = std::string(10 - code.size(), '0') + code;
  static const std::string key = "753217532";
  int s = 0;
  for (int i = 0; i < 9; ++i) s += (padded[i] - '0') * (key[i] - '0');
  return padded[9] - '0' == s * 10 % 11 % 10;
}

// makeCnp is held both to a fixed expected code and, for other sexes, dates, counties and serials,
// to validCnp. makeCui bodies of two to nine digits must give codes that validCui accepts.
TEST(IdentityCodes, ControlDigitsFollowTheRegisterRules) {
  // The register's own example of a valid CNP.
  EXPECT_EQ(gencommune::makeCnp(1, 1980, 1, 1, 22, 114), "1800101221144");
  const struct {
    int sex, year, month, day, county, serial;
  } people[] = {{2, 1955, 12, 31, 5, 1}, {1, 1931, 7, 9, 52, 999}, {5, 2003, 2, 28, 40, 17}};
  for (const auto& p : people) {
    const std::string cnp = gencommune::makeCnp(p.sex, p.year, p.month, p.day, p.county, p.serial);
    EXPECT_TRUE(validCnp(cnp)) << cnp;
  }
  for (std::uint32_t body : {10u, 1439984u, 99999999u, 123456789u}) EXPECT_TRUE(validCui(gencommune::makeCui(body))) << body;
}

// Equal row counts and equal .dbf bytes (update day blanked) from two default-seed runs show that
// the output depends on the seed and count alone. Seed 7 must change at least the taxpayer table.
TEST(GenCommune, SameSeedWritesTheSameFilesAndAnotherSeedOtherPeople) {
  ScratchDir first("first"), second("second"), other("other");
  const auto counts = generate(first.path(), 60);
  EXPECT_EQ(generate(second.path(), 60), counts);
  generate(other.path(), 60, 7);
  for (const auto& entry : fs::directory_iterator(first.path())) {
    if (entry.path().extension() != ".dbf") continue;
    EXPECT_EQ(bytes(entry.path()), bytes(second.path() / entry.path().filename())) << entry.path().filename();
  }
  EXPECT_NE(bytes(first.path() / "Gospodar.dbf"), bytes(other.path() / "Gospodar.dbf"));
}

// Generating a second time into a filled directory must throw engine::Error and leave the bytes of
// Datorii.dbf as they were.
TEST(GenCommune, RefusesADirectoryThatAlreadyHoldsACommune) {
  ScratchDir dir("twice");
  generate(dir.path(), 20);
  const std::string before = bytes(dir.path() / "Datorii.dbf");
  EXPECT_THROW(generate(dir.path(), 30), engine::Error);
  EXPECT_EQ(bytes(dir.path() / "Datorii.dbf"), before);
}

// A data directory as the program finds it after a year: every table it makes
// at a start is there, the ones the year left empty included.
TEST(GenCommune, WritesEveryTableOfADataDirectory) {
  // The settings are written on top of the generated tables before checking. The directory is
  // therefore judged as generation and writeCommuneSettings leave it together. Every table the
  // schema marks createdAtStartup must exist, including empty ones.
  ScratchDir dir("complete");
  generate(dir.path(), 20);
  Database db(dir.path().string());
  gencommune::writeCommuneSettings(db, dir.path().string());
  for (const auto& table : dajdor::schema::tables()) {
    if (!table.createdAtStartup) continue;
    EXPECT_TRUE(db.tableExists((dir.path() / table.file.toStdString()).string())) << table.file.toStdString();
  }
  for (const char* file : {"Ini.dbf", "Dajdor.set", "s.mpg"}) EXPECT_TRUE(fs::exists(dir.path() / file)) << file;
}

// The settings a town hall's program reads: who the town hall is, building
// rates for every zone and rank, and each cashier once in s.mpg with the series
// and the next number of their receipts.
TEST(GenCommune, TheSettingsAreThoseOfAWorkingTownHall) {
  ScratchDir dir("settings");
  generate(dir.path(), 60);
  Database db(dir.path().string());
  gencommune::writeCommuneSettings(db, dir.path().string());
  const QString data = QString::fromStdString(dir.path().string());
  dajdor::SettingsFile settings(data + "/Dajdor.set");
  // Rates are loaded for user ADMIN and year 2014 from the database and Dajdor.set together.
  const dajdor::admin::Rates rates = dajdor::admin::LoadSettings({db, settings, "ADMIN", 2014});
  for (const char* general : {"PrimariaLab", "JudetulLab", "LocalitateaLab", "CUILab"})
    EXPECT_FALSE(rates.text(general).trimmed().isEmpty()) << general;
  EXPECT_TRUE(validCui(rates.text("CUILab").toStdString())) << rates.text("CUILab").toStdString();
  for (const QString zone : {"A", "B", "C", "D"})
    for (int rank = 0; rank <= 5; ++rank)
      for (const QString rate : {"ICZ", "IC2Z", "IA1Z", "IA2Z"}) {
        // Names are built as rate, zone, "R", rank. For example, IC2Z, zone B and rank 3 give
        // IC2ZBR3. Four zones, six ranks and four rates make 96 names, each of which must have a
        // positive value.
        const QString name = rate + zone + "R" + QString::number(rank);
        EXPECT_GT(rates.value(name), 0) << name.toStdString();
      }
  EXPECT_GT(rates.value("ICZAR0"), rates.value("IC2ZAR0"));  // concrete and brick are worth more than wood

  const QList<dajdor::UserRecord> users = dajdor::UsersFile::inDirectory(data).read();
  std::set<std::string> names;
  // insert().second is false on a repeated name, so a user listed twice in s.mpg fails here.
  for (const dajdor::UserRecord& u : users) EXPECT_TRUE(names.insert(u.name.toStdString()).second) << u.name.toStdString();
  // Cashier receipts (TIP "C") are grouped by cashier and series, and exactly two groups must
  // exist. For each group, Dajdor.set must hold that series and a CHIT counter one above the
  // highest number used: a last receipt 812 requires a counter of 813.
  auto receipts = db.query("SELECT INCANUME, SERIA, MAX(NR) AS LAST FROM \"Chitante.dbf\" WHERE TIP=\"C\" GROUP BY INCANUME, SERIA");
  ASSERT_EQ(receipts->rowCount(), 2u);
  for (std::size_t r = 0; r < receipts->rowCount(); ++r) {
    // The name is trimmed so that a padded column value still matches the user names read from
    // s.mpg.
    const QString cashier = QString::fromStdString(receipts->value(r, 0).toString()).trimmed();
    EXPECT_TRUE(names.count(cashier.toStdString())) << cashier.toStdString();
    EXPECT_EQ(settings.ReadSetting(cashier, "SERIA").toStdString(), receipts->value(r, 1).toString());
    EXPECT_EQ(settings.ReadCounter(cashier, "CHIT").toLongLong(), receipts->value(r, 2).toInt() + 1);
  }
  EXPECT_EQ(names.size(), 3u);  // ADMIN and the two cashiers
}

// Reads the whole file unchanged, unlike bytes(), because Dajdor.set is compared as text with no
// day to blank.
std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the built gen-commune through the shell with all output discarded. A status of 0 means
// success; any other value counts as a failure.
int runGenCommune(const std::string& arguments) {
  return std::system((DAJDOR_BIN_DIR "/gen-commune " + arguments + " > /dev/null 2>&1").c_str());
}

// `--year Y` dates the commune in Y and marks it as Y's open year; without it
// the files are those of 2014, as before the option, with no mark.
TEST(GenCommune, AYearAskedForDatesTheCommuneInItAndTheDefaultStays2014) {
  // Three 30-taxpayer runs: without --year, with 2014 and with 2013. A fourth call, given a
  // directory name the test never made and a two-digit year, must end with a nonzero status.
  ScratchDir plain("plain"), year2014("y2014"), year2013("y2013");
  ASSERT_EQ(runGenCommune("30 " + plain.path().string()), 0);
  ASSERT_EQ(runGenCommune("30 " + year2014.path().string() + " --year 2014"), 0);
  ASSERT_EQ(runGenCommune("30 " + year2013.path().string() + " --year 2013"), 0);
  EXPECT_NE(runGenCommune("30 " + year2013.path().string() + "x --year 13"), 0);

  // With and without --year 2014, every .dbf file must be identical apart from the update day.
  for (const auto& entry : fs::directory_iterator(plain.path())) {
    if (entry.path().extension() != ".dbf") continue;
    EXPECT_EQ(bytes(entry.path()), bytes(year2014.path() / entry.path().filename())) << entry.path().filename();
  }
  const std::string plainSettings = fileText(plain.path() / "Dajdor.set");
  EXPECT_EQ(plainSettings.find("ADMINBLOCAT"), std::string::npos);
  // Cutting the single ADMINBLOCAT2014=NU line, with its CRLF ending, out of the 2014 settings
  // must leave exactly the default settings. The mark is therefore the only difference between the
  // two.
  std::string marked = fileText(year2014.path() / "Dajdor.set");
  const std::string mark = "ADMINBLOCAT2014=NU\r\n";
  ASSERT_NE(marked.find(mark), std::string::npos);
  EXPECT_EQ(marked.erase(marked.find(mark), mark.size()), plainSettings);
  EXPECT_NE(fileText(year2013.path() / "Dajdor.set").find("ADMINBLOCAT2013=NU"), std::string::npos);

  Database db(year2013.path().string());
  // Both the earliest and the latest receipt day and debit start day, read as text, must end in
  // 2013, so every row of both tables is dated in 2013.
  for (const char* statement :
       {"SELECT MIN(DATAI), MAX(DATAI) FROM \"Chitante.dbf\"", "SELECT MIN(DINDATA), MAX(DINDATA) FROM \"Debit.dbf\""}) {
    auto rows = db.query(statement);
    ASSERT_EQ(rows->rowCount(), 1u);
    for (std::size_t c = 0; c < 2; ++c) EXPECT_TRUE(rows->value(0, c).toString().ends_with("2013")) << statement;
  }
}

// One commune is generated in SetUpTestSuite and removed in TearDownTestSuite, so every TEST_F of
// this suite shares the same directory and counts_. A test that wrote to it would change what the
// others see.
class GeneratedCommune : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir("commune");
    counts_ = generate(dir_->path(), 400);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static inline ScratchDir* dir_ = nullptr;
  static inline gencommune::RowCounts counts_;
};

TEST_F(GeneratedCommune, HasTheSizesOfARealCommune) {
  // Every taxpayer has one row on each page; four balance rows, about ten
  // debt lines and about fifteen receipt lines each.
  for (const char* page : {"Gospodar.dbf", "Pag1.dbf", "Pag2.dbf", "Pag4.dbf", "Pag5.dbf", "Pag6.dbf", "Pag7.dbf", "Pag8.dbf"})
    EXPECT_EQ(counts_.at(page), 400u) << page;
  // Tolerances: SoldCalc must hold 1600 ± 8 rows. Datorii must hold 8.5 to 11.5 lines per taxpayer
  // (3400 to 4600 rows) and Chitante 12.5 to 17.5 (5000 to 7000).
  EXPECT_NEAR(static_cast<double>(counts_.at("SoldCalc.dbf")), 1600, 8);
  EXPECT_NEAR(static_cast<double>(counts_.at("Datorii.dbf")) / 400, 10, 1.5);
  EXPECT_NEAR(static_cast<double>(counts_.at("Chitante.dbf")) / 400, 15, 2.5);
  EXPECT_EQ(counts_.at("CODCL.dbf"), 12u);

  Database db(dir_->path().string());
  // More than 380 of the 400 taxpayers must carry a code. A FIZICA row must hold a valid CNP and a
  // row of any other type a valid CUI.
  auto codes = db.query("SELECT CNP, TIP FROM \"Gospodar.dbf\" WHERE CNP<>\"\"");
  ASSERT_GT(codes->rowCount(), 380u);
  for (std::size_t r = 0; r < codes->rowCount(); ++r) {
    const std::string code = codes->value(r, 0).toString();
    const bool person = codes->value(r, 1).toString() == "FIZICA";
    EXPECT_TRUE(person ? validCnp(code) : validCui(code)) << code;
  }
}

// The balances are what the debt generation computes from the debts and the
// receipts (every receipt line of a group counts, paid debits included), and
// other-tax debt lines are lowered by exactly what was paid on them.
TEST_F(GeneratedCommune, BalancesAndDebtsAgreeWithTheReceipts) {
  Database db(dir_->path().string());
  // Only these four groups are checked against SoldCalc. Every other group is checked further down
  // through its own debt lines.
  const std::string main = "(GRUPA=\"Impozit pe cladiri\" OR GRUPA=\"Impozit pe teren intravilan\" OR "
                           "GRUPA=\"Impozit pe teren extravilan\" OR GRUPA=\"Impozit pe mijloace de transport\")";
  const auto assessed = sums(db, "SELECT IDGOS, GRUPA, SUM(SUMA2) AS T FROM \"Datorii.dbf\" WHERE " + main +
                                     " GROUP BY IDGOS, GRUPA");
  const auto paidCurrent = sums(db, "SELECT IDGOS, GRUPA, SUM(CURENT) AS T FROM \"Chitante.dbf\" WHERE " + main +
                                        " GROUP BY IDGOS, GRUPA");
  const auto paidArrears = sums(db, "SELECT IDGOS, GRUPA, SUM(RESTANTA) AS T FROM \"Chitante.dbf\" WHERE " + main +
                                        " GROUP BY IDGOS, GRUPA");
  const auto paidPenalties = sums(db, "SELECT IDGOS, GRUPA, SUM(MAJOREST) AS T FROM \"Chitante.dbf\" WHERE " + main +
                                          " GROUP BY IDGOS, GRUPA");
  auto balances = db.query("SELECT IDGOS, GRUPA, SUMA, REST, DATOR, DATORI, MAJOR, MAJORI FROM \"SoldCalc.dbf\"");
  ASSERT_GT(balances->rowCount(), 1500u);
  // A missing key counts as 0, so a balance with no assessment or no receipts is compared with
  // zero.
  auto of = [](const std::map<std::string, std::int64_t>& m, const std::string& key) {
    const auto it = m.find(key);
    return it == m.end() ? 0 : it->second;
  };
  std::size_t paidSomething = 0;
  // For each balance row, SUMA must equal the assessed SUMA2 total and REST must be SUMA less
  // current payments. DATOR must be DATORI less arrears paid, and MAJOR must be MAJORI less
  // penalties paid. For example, SUMA 500 with 200 paid as CURENT needs REST 300.
  for (std::size_t r = 0; r < balances->rowCount(); ++r) {
    const std::string key = balances->value(r, 0).toString() + "|" + balances->value(r, 1).toString();
    const auto suma = balances->value(r, 2).toInt();
    EXPECT_EQ(suma, of(assessed, key)) << key;
    EXPECT_EQ(balances->value(r, 3).toInt(), suma - of(paidCurrent, key)) << key;
    EXPECT_EQ(balances->value(r, 4).toInt(), balances->value(r, 5).toInt() - of(paidArrears, key)) << key;
    EXPECT_EQ(balances->value(r, 6).toInt(), balances->value(r, 7).toInt() - of(paidPenalties, key)) << key;
    paidSomething += of(paidCurrent, key) > 0;
  }
  // More than 500 rows must have a current payment, so the equations are exercised on real
  // payments and not only on zeros.
  EXPECT_GT(paidSomething, 500u);

  // For the other groups, the lowering is (SUMA2 - SUMA) + (RESTINI - REST) over the group's debt
  // lines. For example, SUMA2 100, SUMA 60, RESTINI 40 and REST 40 give 40.
  const auto lowered = sums(db, "SELECT IDGOS, GRUPA, SUM(SUMA2-SUMA+RESTINI-REST) AS T FROM \"Datorii.dbf\" WHERE NOT " +
                                    main + " GROUP BY IDGOS, GRUPA");
  const auto paidOther = sums(db, "SELECT IDGOS, GRUPA, SUM(CURENT+RESTANTA) AS T FROM \"Chitante.dbf\" WHERE NOT " +
                                      main + " GROUP BY IDGOS, GRUPA");
  std::map<std::string, std::int64_t> paidOnDebts;
  for (const auto& [key, paid] : paidOther)
    if (lowered.count(key)) paidOnDebts[key] = paid;
  std::map<std::string, std::int64_t> loweredNonZero;
  for (const auto& [key, amount] : lowered)
    if (amount != 0) loweredNonZero[key] = amount;
  // Payments are kept only for groups that have debt lines, and lowerings only where nonzero.
  // Matching the two maps key for key then requires each such group to be lowered by exactly its
  // CURENT+RESTANTA.
  EXPECT_EQ(loweredNonZero, paidOnDebts);
}

// Receipts are numbered per series in the order they were issued; all lines
// of one document share its number, day and taxpayer.
TEST_F(GeneratedCommune, ReceiptsAreNumberedInDateOrderPerSeries) {
  Database db(dir_->path().string());
  // Lines come in number order within each series, and IDCHIT names the document. The first line
  // of a document checks its number and day; every later line must repeat that document's series,
  // number, day and taxpayer.
  auto lines = db.query("SELECT SERIA, NR, DATAI, IDCHIT, IDGOS FROM \"Chitante.dbf\" WHERE TIP=\"C\" ORDER BY SERIA, NR");
  ASSERT_GT(lines->rowCount(), 1000u);
  std::map<std::string, std::int64_t> lastNumber;
  std::map<std::string, engine::DayNumber> lastDay;
  std::map<std::int64_t, std::tuple<std::string, std::int64_t, engine::DayNumber, std::int64_t>> documents;
  for (std::size_t r = 0; r < lines->rowCount(); ++r) {
    const std::string series = lines->value(r, 0).toString();
    const std::int64_t number = lines->value(r, 1).toInt();
    const engine::DayNumber day = lines->value(r, 2).toDay();
    const auto document = std::make_tuple(series, number, day, lines->value(r, 4).toInt());
    const auto [it, isNew] = documents.emplace(lines->value(r, 3).toInt(), document);
    if (!isNew) {
      EXPECT_EQ(it->second, document) << "document " << it->first;
      continue;
    }
    // lastNumber starts at 0 through operator[], so each series must begin at 1 and continue
    // without gaps. The day may stay the same but never go back.
    EXPECT_EQ(number, lastNumber[series] + 1) << series;
    EXPECT_GE(day, lastDay[series]) << series << " " << number;
    lastNumber[series] = number;
    lastDay[series] = day;
  }
  // Exactly two series must appear in the cash receipts.
  EXPECT_EQ(lastNumber.size(), 2u);
}

// Companies pay by transfer or at the desk; a payment order would be a refund.
TEST_F(GeneratedCommune, EveryPaymentOrderIsARefund) {
  Database db(dir_->path().string());
  // Only receipts with a positive TOTAL are counted, per TIP. "O" must have none, while "V" and
  // "C" must both occur, so both ways of paying really appear.
  auto kinds = db.query("SELECT TIP, COUNT(*) AS N FROM \"Chitante.dbf\" WHERE TOTAL>0 GROUP BY TIP");
  std::map<std::string, std::int64_t> positive;
  for (std::size_t r = 0; r < kinds->rowCount(); ++r) positive[kinds->value(r, 0).toString()] = kinds->value(r, 1).toInt();
  EXPECT_EQ(positive.count("O"), 0u);
  EXPECT_GT(positive["V"], 0);
  EXPECT_GT(positive["C"], 0);
}

}  // namespace
