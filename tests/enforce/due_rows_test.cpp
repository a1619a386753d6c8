// The rows notices compute on, read for a whole batch of taxpayers at once.
#include "enforce/compute_due.h"
#include "enforce/due_fixture.h"
#include "enforce/due_rows.h"

namespace dajdor::testing {
namespace {

using DueRowsTest = DueTablesTest;

TEST_F(DueRowsTest, EachTaxpayerGetsHisOwnRowsAndOnlyTheFixedTaxesOwed) {
  addGroup(1, "Impozit pe cladiri", 100, 100);
  addGroup(1, "Impozit pe teren intravilan", 40, 0, 15);
  addGroup(2, "Impozit pe cladiri", 60, 60);
  addDebt(1, "Impozit pe cladiri", 100, 0, 0, 80, "mp");  // an item of a group, not a fixed tax
  addDebt(1, "Taxa salubrizare", 0, 0);                   // nothing assessed, owed or reduced
  addDebt(1, "Taxa firma", 0, 0, 5);
  addDebt(2, "Taxa salubrizare", 30, 10);
  addDebit(2, "Cumparare", 200, QDate(2014, 3, 31));
  addDebit(2, "Amenda", 0, QDate(2014, 3, 31));

  const auto rows = enforce::readDueRows(*db_, dataDir(), {1, 2, 3});
  ASSERT_EQ(rows.size(), 3);
  const collect::Balance& first = rows[1];
  ASSERT_EQ(first.taxes.size(), 2);
  EXPECT_EQ(first.taxes[0].GRUPA, "Impozit pe cladiri");
  EXPECT_EQ(first.taxes[1].DEPOZ, 15);
  ASSERT_EQ(first.others.size(), 1);
  EXPECT_EQ(first.others[0].GRUPA, "Taxa firma");
  EXPECT_TRUE(first.debits.isEmpty());

  const collect::Balance& second = rows[2];
  ASSERT_EQ(second.taxes.size(), 1);
  EXPECT_EQ(second.taxes[0].SUMA, 60);
  ASSERT_EQ(second.others.size(), 1);
  EXPECT_EQ(second.others[0].REST, 10);
  ASSERT_EQ(second.debits.size(), 2);
  EXPECT_EQ(second.debits[0].PENDATA, QDate(2014, 3, 31));

  EXPECT_TRUE(rows[3].taxes.isEmpty() && rows[3].others.isEmpty() && rows[3].debits.isEmpty());

  // On 15 May: 60 with 1 on its late first half, the fixed tax 30 + 10, the
  // debit 200 with 2 months at 2 %.
  collect::Balance due = rows[2];
  EXPECT_EQ(enforce::ComputeDue(due, {2, true, false}, true, QDate(2014, 5, 15)), 60 + 1 + 40 + 200 + 8);
}

TEST_F(DueRowsTest, ABatchLargerThanOneStatementKeepsEveryTaxpayersRows) {
  QList<std::int64_t> ids;
  for (std::int64_t id = 1; id <= 70; ++id) {
    addGroup(id, "Impozit pe cladiri", id, id);
    ids.append(id);
  }
  const auto rows = enforce::readDueRows(*db_, dataDir(), ids);
  ASSERT_EQ(rows.size(), 70);
  for (const std::int64_t id : ids) {
    ASSERT_EQ(rows[id].taxes.size(), 1) << id;
    EXPECT_EQ(rows[id].taxes[0].SUMA, id);
  }
}

}  // namespace
}  // namespace dajdor::testing
