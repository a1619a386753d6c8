// A notice run over a village: who gets a notice, the numbers, the role range,
// and amounts computed from the stored rows.
#include "enforce/due_fixture.h"
#include "enforce/notices.h"

namespace dajdor::testing {
namespace {

using enforce::NoticeRun;

// The run's taxpayers and notices.
struct NoticeList {
  // How many taxpayers the selection found, whether or not each gets a notice.
  qsizetype selected = 0;
  QList<enforce::Notice> notices;
};

class NoticesTest : public DueTablesTest {
 protected:
  // Selects the taxpayers for the village and role range, then collects every notice that
  // forEachNotice produces. Numbering starts at 7, and the default range is "0" to "1".
  NoticeList run(const QString& village, const QString& from = "0", const QString& to = "1") {
    NoticeRun r;
    r.village = village;
    r.fromRole = from;
    r.toRole = to;
    r.atDate = QDate(2014, 5, 15);
    r.firstNumber = 7;
    r.registrationDate = QDate(2014, 5, 2);
    NoticeList list;
    const auto taxpayers = enforce::selectNoticeTaxpayers(*db_, dataDir(), r);
    list.selected = taxpayers.size();
    enforce::forEachNotice(*db_, dataDir(), {"Brasov", "Primaria Dealu", "4384206", "Dealu"}, r, taxpayers,
                           [&](const enforce::Notice& n) { list.notices.append(n); });
    return list;
  }
  static QStringList roles(const NoticeList& list) {
    QStringList r;
    for (const enforce::Notice& n : list.notices) r.append(n.taxpayer.ROL);
    return r;
  }
  // The value of a key in the notice, or "(none)" when the key is missing.
  static QByteArray value(const enforce::Notice& notice, const QByteArray& key) {
    for (const auto& [k, v] : notice.pairs)
      if (k == key) return v.rtf();
    return "(none)";
  }
};

TEST_F(NoticesTest, OnlyTaxpayersOwingSomethingGetANoticeNumberedOnConsecutively) {
  addTaxpayer(1, "1");
  addGroup(1, "Impozit pe cladiri", 100, 100);
  addDebt(1, "Impozit pe cladiri", 100, 100, 0, 80, "mp");
  addTaxpayer(2, "2");
  addGroup(2, "Impozit pe cladiri", 100, 0);  // fully paid
  addTaxpayer(3, "3");
  addGroup(3, "Impozit pe cladiri", 0, 0, 50);  // in credit
  addTaxpayer(4, "10", "FIZICA", "DA");
  addGroup(4, "Impozit pe cladiri", 49, 49);
  addDebit(4, "Cumparare", 100, QDate(2014, 3, 31));
  addTaxpayer(5, "A", "JURIDICA");
  addDebt(5, "Taxa salubrizare", 30, 0);
  // Same role as taxpayer 1 but in another village, so it is never selected.
  addTaxpayer(6, "1", "FIZICA", "NU", "VALEA");
  addGroup(6, "Impozit pe cladiri", 100, 100);

  const NoticeList list = run("DEALU");
  // Five taxpayers are selected in the village, but the paid one and the one in credit get no
  // notice.
  EXPECT_EQ(list.selected, 5);
  // Roles come out ordered as text, so "10" follows "1" and precedes "A".
  ASSERT_EQ(roles(list), (QStringList{"1", "10", "A"}));
  const QList<std::int64_t> numbers = {list.notices[0].number, list.notices[1].number, list.notices[2].number};
  // Numbers run on from firstNumber only over the notices produced, skipping taxpayers who owe
  // nothing.
  EXPECT_EQ(numbers, (QList<std::int64_t>{7, 8, 9}));

  // 100 with 2 % a month for two months on its first half.
  EXPECT_EQ(list.notices[0].total, 102);
  EXPECT_EQ(value(list.notices[0], "[Nr]"), "7");
  EXPECT_EQ(value(list.notices[0], "[Detalii1]"), "Impozit pe cladiri   : 80mp;");
  // Exempt from penalties on taxes, not on the bought debit: 49 + 100 + 4.
  EXPECT_EQ(list.notices[1].total, 153);
  EXPECT_EQ(value(list.notices[1], "[PENAL1]"), "0");
  EXPECT_EQ(value(list.notices[1], "[Total]"), "153");
  EXPECT_EQ(value(list.notices[2], "[TIPCNP]"), "C.F.");
  // [Data] shows the registration date, not the date the amounts are computed at.
  EXPECT_EQ(value(list.notices[2], "[Data]"), "02.05.2014");
}

TEST_F(NoticesTest, RoleRangeFiltersNumbersAndLetsRolesThatAreNotNumbersThroughByText) {
  // Five taxpayers who owe the same amounts and differ only in role.
  for (const auto& [id, rol] : QList<std::pair<int, QString>>{{1, "1"}, {2, "2"}, {3, "3"}, {4, "10"}, {5, "A"}}) {
    addTaxpayer(id, rol);
    addGroup(id, "Impozit pe cladiri", 60, 60);
  }
  struct Case {
    QString from, to;
    QStringList roles;
  };
  // A numeric role is kept when it lies between from and to as numbers. The non-numeric role "A"
  // passes every range shown.
  const Case cases[] = {
      {"0", "1", {"1", "10", "2", "3", "A"}},  // the whole village
      {"2", "3", {"2", "3", "A"}},
      {"3", "10", {"10", "3", "A"}},  // numerically within the range, although "10" < "3" as text
      {"4", "9", {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.from + "-" + c.to).toStdString());
    EXPECT_EQ(roles(run("DEALU", c.from, c.to)), c.roles);
  }
  // An empty selection gives no notices.
  const NoticeList none = run("NIMIC");
  EXPECT_EQ(none.selected, 0);
  EXPECT_TRUE(none.notices.isEmpty());
}

}  // namespace
}  // namespace dajdor::testing
