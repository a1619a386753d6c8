// What a taxpayer owes on a notice: instalments, credits, penalties and the
// taxpayer's exemption from penalties, on rows held in memory.
#include "enforce/compute_due.h"

#include <gtest/gtest.h>

namespace dajdor::enforce {
namespace {

const QDate kMay15(2014, 5, 15);
const QDate kDec15(2014, 12, 15);
const QDate kMarch15(2014, 3, 15);

collect::TaxLine group(std::int64_t suma, std::int64_t rest) {
  collect::TaxLine line;
  line.GRUPA = "Impozit pe cladiri";
  line.SUMA = suma;
  line.REST = rest;
  return line;
}

TEST(ComputeDueTest, TaxGroupInstalmentsCreditsAndPenalties) {
  struct Case {
    const char* name;
    collect::TaxLine row;
    QDate at;
    DueTaxpayer taxpayer;
    bool zeroReduction;
    std::int64_t CUR1, RAM1, MAJOR1, DEPLATA;
  };
  const auto with = [](collect::TaxLine line, auto change) {
    change(line);
    return line;
  };
  const DueTaxpayer person{1, true, false};
  const DueTaxpayer company{1, false, false};
  const DueTaxpayer exempt{1, true, true};
  const Case cases[] = {
      // Under 50 lei the whole amount is due on 31 March: 2 months of 2 % on 49.
      {"49 lei unpaid", group(49, 49), kMay15, person, true, 49, 0, 2, 51},
      // From 50 lei only the first instalment (25) is late.
      {"50 lei unpaid", group(50, 50), kMay15, person, true, 50, 0, 1, 51},
      // 41 paid of 101: halves 50 / 51, the first still owes 9 (9 months on 9,
      // 3 months on 51).
      {"SUMA 101 REST 60", group(101, 60), kDec15, person, true, 60, 0, 2 + 3, 65},
      // A credit of 30 lowers the first instalment to 20.
      {"credit lowers first", with(group(100, 100), [](auto& l) { l.DEPOZ = 30; }), kMay15, person, true, 100, -30, 1,
       71},
      // A credit of 70 covers the first instalment and lowers the second to 30.
      {"credit lowers second", with(group(100, 100), [](auto& l) { l.DEPOZ = 70; }), kDec15, person, true, 100, -70, 2,
       32},
      {"credit beyond the year", with(group(100, 100), [](auto& l) { l.DEPOZ = 130; }), kDec15, person, true, 100,
       -130, 0, -30},
      {"fully paid", group(100, 0), kDec15, person, true, 0, 0, 0, 0},
      // Arrears run from 1 January (4 months on 100), besides established ones.
      {"arrears", with(group(0, 0), [](auto& l) { l.DATOR = 100, l.MAJOR = 3; }), kMay15, person, true, 0, 100, 11, 111},
      {"arrears, exempt from penalties", with(group(0, 0), [](auto& l) { l.DATOR = 100, l.MAJOR = 3; }), kMay15, exempt,
       true, 0, 100, 0, 100},
      {"late instalment, exempt", group(49, 49), kDec15, exempt, true, 49, 0, 0, 49},
      // The reduction is offered to natural persons until 31 March, whatever
      // the amount, unless the caller gives none or the group is exempt.
      {"reduction offered", with(group(40, 40), [](auto& l) { l.REDUC = 4; }), kMarch15, person, false, 36, 0, 0, 36},
      {"no reduction asked", with(group(40, 40), [](auto& l) { l.REDUC = 4; }), kMarch15, person, true, 40, 0, 0, 40},
      {"no reduction for a company", with(group(40, 40), [](auto& l) { l.REDUC = 4; }), kMarch15, company, false, 40, 0,
       0, 40},
      {"no reduction after 31 March", with(group(100, 100), [](auto& l) { l.REDUC = 10; }), kMay15, person, false, 100,
       0, 2, 102},
      {"exempt group", with(group(100, 100), [](auto& l) { l.SCUTIRE = 100; }), kDec15, person, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    collect::Balance rows;
    rows.taxes = {c.row};
    EXPECT_EQ(ComputeDue(rows, c.taxpayer, c.zeroReduction, c.at), c.DEPLATA);
    const collect::TaxLine& line = rows.taxes.front();
    EXPECT_EQ(line.CUR1, c.CUR1);
    EXPECT_EQ(line.RAM1, c.RAM1);
    EXPECT_EQ(line.MAJOR1, c.MAJOR1);
    EXPECT_EQ(line.DEPLATA, c.DEPLATA);
  }
}

collect::DebitLine debit(const char* category, std::int64_t sumac, const QDate& from) {
  collect::DebitLine line;
  line.CATEG = category;
  line.SUMAC = sumac;
  line.PENDATA = from;
  return line;
}

TEST(ComputeDueTest, DebitPenaltiesCountEvenForATaxpayerExemptFromPenalties) {
  const QDate march31(2014, 3, 31);
  collect::Balance rows;
  rows.taxes = {group(49, 49)};
  rows.debits = {debit("Cumparare", 100, march31), debit("Majorare", 50, march31), debit("Amenda", 30, march31),
                 debit("Cumparare", 100, QDate(2014, 6, 1)), debit("Majorare", 100, QDate())};
  const std::int64_t total = ComputeDue(rows, {7, true, true}, true, kMay15);

  EXPECT_EQ(rows.taxes[0].MAJOR1, 0);
  const std::int64_t penalties[] = {4, 2, 0, 0, 0};
  for (qsizetype i = 0; i < rows.debits.size(); ++i) {
    EXPECT_EQ(rows.debits[i].MAJOR, penalties[i]) << i;
    EXPECT_EQ(rows.debits[i].DEPLATA, rows.debits[i].SUMAC + penalties[i]) << i;
  }
  EXPECT_EQ(total, 49 + 104 + 52 + 30 + 100 + 100);
  EXPECT_EQ(rows.total, total);
}

TEST(ComputeDueTest, FixedTaxIsOwedWithoutItsReduction) {
  collect::Balance rows;
  collect::OtherTaxLine tax;
  tax.SUMA = 50;
  tax.REDUC = 5;
  tax.REST = 20;
  rows.others = {tax};
  EXPECT_EQ(ComputeDue(rows, {1, true, false}, true, kDec15), 65);
  EXPECT_EQ(rows.others[0].CUR1, 45);
  EXPECT_EQ(rows.others[0].REST1, 20);
  EXPECT_EQ(rows.others[0].DEPLATA, 65);
}

TEST(ComputeDueTest, ACreditInOneGroupLowersTheTotal) {
  collect::Balance rows;
  collect::TaxLine credit = group(0, 0);
  credit.GRUPA = "Impozit pe teren intravilan";
  credit.DEPOZ = 80;
  rows.taxes = {group(50, 50), credit};
  // 50 + 1 penalty on the first instalment, less the credit of 80.
  EXPECT_EQ(ComputeDue(rows, {1, true, false}, true, kMay15), -29);
}

}  // namespace
}  // namespace dajdor::enforce
