// Statements that read fields without decoding them (equality of texts in the
// code page, dates as days, group keys, whole-field copies) give the rows that
// decoding gives, also for the spellings other programs leave in a file:
// left-aligned or zero-padded numbers, a float in exponent form, stars,
// impossible dates, text padded with NULs.
#include "dbf_test_support.h"
#include "sql_fixture.h"

#include <gtest/gtest.h>

namespace {

class StoredFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<engine::FieldDesc> fields = {
        {"NUME", 'C', 12, 0}, {"ZI", 'D', 8, 0}, {"SUMA", 'N', 8, 2}, {"NR", 'N', 4, 0}};
    // NUME (12), ZI (8), SUMA (8), NR (4)
    using namespace std::string_literals;
    storagetest::writeBytes(dir_.path() / "Vechi.dbf", storagetest::handMadeDbf(fields,
                                                                                {
                                                                                    "Bre\xBAti      "s + "20140131" + "   12.50" + "   7",
                                                                                    "Deal        "s + "20140131" + "12.5    " + "7   ",
                                                                                    "Deal\0\0      "s + "20140231" + "   012.5" + " 007",
                                                                                    "Vale        "s + "2014013 " + " 1.25E+1" + "****",
                                                                                    "Vale        "s + "        " + "        " + "    ",
                                                                                },
                                                                                0xC8));
  }
  std::string rows(const std::string& select) { return sqltest::run(db_, select); }

  sqltest::ScratchDir dir_;
  engine::Database db_{dir_.path().string()};
};

TEST_F(StoredFormTest, ConditionsOnStoredFieldsMatchTheDecodedValues) {
  struct Case {
    const char* where;
    const char* expected;  // NR of the rows found, in record order
  };
  const Case cases[] = {
      {R"(NUME="Breşti")", "7\n"},          // ş with a cedilla, as stored
      {R"(NUME="Brești")", ""},             // ș with a comma below is another letter
      {R"(NUME<>"Brești")", "7\n7\n7\n\n\n"},
      {R"(NUME IN ("Deal  ", "Munte"))", "7\n7\n"},
      {R"(ZI="31.01.2014")", "7\n7\n"},
      {R"(ZI>="01.01.2014" AND ZI<"01.02.2014")", "7\n7\n"},
      {R"(ZI<>"31.01.2014")", ""},          // blank and impossible dates are NULL
      {R"(ZI BETWEEN "30.01.2014" AND "31.01.2014")", "7\n7\n"},
      {R"(ZI IN ("01.01.2000", "31.01.2014"))", "7\n7\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rows(std::string(R"(SELECT NR FROM "Vechi.dbf" WHERE )") + c.where), std::string("NR\n") + c.expected) << c.where;
}

TEST_F(StoredFormTest, GroupsAreThoseOfTheValues) {
  EXPECT_EQ(rows(R"(SELECT NUME, Count(*) AS N FROM "Vechi.dbf" GROUP BY NUME)"), "NUME\tN\nBreşti\t1\nDeal\t2\nVale\t2\n");
  EXPECT_EQ(rows(R"(SELECT ZI, Count(*) AS N FROM "Vechi.dbf" GROUP BY ZI)"), "ZI\tN\n\t3\n31.01.2014\t2\n");
  // 12.50, 12.5, 012.5 and 1.25E+1 are one number; stars and blanks are NULL.
  EXPECT_EQ(rows(R"(SELECT SUMA, NR, Count(*) AS N FROM "Vechi.dbf" GROUP BY SUMA, NR)"),
            "SUMA\tNR\tN\n\t\t1\n12.5\t\t1\n12.5\t7\t3\n");
}

TEST_F(StoredFormTest, CopiedFieldsReadAsTheyWereWhateverTheirSpelling) {
  db_.execute(R"(CREATE TABLE "Copie.dbf" (NUME CHAR(12), ZI DATE, SUMA DECIMAL(8,2), NR DECIMAL(4,0)))");
  db_.execute(R"(CREATE TABLE "Alta.dbf" (NUME CHAR(20), ZI DATE, SUMA DECIMAL(9,1), NR DECIMAL(6,0)))");
  const std::string all = R"(SELECT NUME, ZI, SUMA, NR FROM )";
  const std::string expected = rows(all + R"("Vechi.dbf")");
  EXPECT_EQ(db_.execute(R"(INSERT INTO "Copie.dbf" SELECT * FROM "Vechi.dbf")"), 5);
  EXPECT_EQ(db_.execute(R"(INSERT INTO "Alta.dbf" SELECT * FROM "Vechi.dbf" WHERE NUME<>"Vale")"), 3);
  EXPECT_EQ(rows(all + R"("Copie.dbf")"), expected);
  EXPECT_EQ(rows(all + R"("Alta.dbf")"), "NUME\tZI\tSUMA\tNR\nBreşti\t31.01.2014\t12.5\t7\nDeal\t31.01.2014\t12.5\t7\nDeal\t\t12.5\t7\n");
  // A field too narrow for a value is still refused, and the copy writes nothing.
  db_.execute(R"(CREATE TABLE "Ingust.dbf" (NUME CHAR(4), NR DECIMAL(4,0)))");
  EXPECT_THROW(db_.execute(R"(INSERT INTO "Ingust.dbf" SELECT NUME, NR FROM "Vechi.dbf")"), engine::Error);
  EXPECT_EQ(rows(R"(SELECT Count(*) AS N FROM "Ingust.dbf")"), "N\n0\n");
}

}  // namespace
