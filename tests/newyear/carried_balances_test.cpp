// The balances a generated 2013 commune carries into 2014 against the
// collections window's rules at 31.12.2013, worked out here on their own:
// installments, penalties of 2 % a calendar month, credits netted per group.
#include "newyear/new_year_fixture.h"

#include "commune_generator.h"
#include "commune_settings.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"
#include "support/statement_rows.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace dajdor::testing {
namespace {

// The date up to which penalties are counted and the balances are carried.
const QDate kYearEnd(2013, 12, 31);

// 2 % of `amount` for each calendar month from `due` to the year's end,
// rounded half away from zero; nothing before it is late.
std::int64_t penalty(std::int64_t amount, const QDate& due) {
  if (amount <= 0 || !due.isValid() || due >= kYearEnd) return 0;
  // Months from due's month up to December 2013; a due date of 31.3.2013 gives 2013*12+12 -
  // (2013*12+3) = 9.
  const std::int64_t months = (2013 * 12 + 12) - (due.year() * 12 + due.month());
  // Adding 50 before dividing by 100 rounds a positive result half up; 1000 due 31.3 gives
  // (18000+50)/100 = 180, and 125 over one month gives 300/100 = 3.
  return (amount * months * 2 + 50) / 100;
}

// Per taxpayer: net balance and penalties for each of the four main taxes, and the amount owed for
// each of the seven fee groups.
struct Expected {
  std::array<std::int64_t, 4> net{}, pen{};
  std::array<std::int64_t, 7> fees{};
};

// Returns 1..4 by position in this list, or 0 for any other group, which the caller skips.
int mainNumber(const QString& group) {
  const QStringList order{"Impozit pe teren extravilan", "Impozit pe cladiri", "Impozit pe teren intravilan",
                          "Impozit pe mijloace de transport"};
  return int(order.indexOf(group.trimmed())) + 1;
}

int feeNumber(const QString& group) {
  const QStringList fees{"Vehicule lente", "Taxa pe pasune", "Concesionari", "Iluminat", "Salubritate", "PSI", "Paza"};
  return int(fees.indexOf(group.trimmed())) + 1;
}

class CarriedBalancesTest : public NewYearTest {
 public:
  void SetUp() override {
    NewYearTest::SetUp();
    // old_ is reset before the old directory is wiped and rebuilt.
    old_.reset();
    ASSERT_TRUE(QDir(oldDir()).removeRecursively() && QDir().mkpath(oldDir()));
    engine::Database db(oldDir().toStdString());
    gencommune::GeneratorOptions options;
    options.taxpayers = 400;
    options.year = 2013;
    gencommune::generateCommune(db, options);
    gencommune::writeCommuneSettings(db, oldDir().toStdString(), 2013);
    // A group of the town hall's own, and the taxpayers "Fara majorari" spared.
    for (int idgos = 7; idgos <= 400; idgos += 37)
      insertRow(db, oldDir(), "Datorii.dbf",
                {{"IDDAT", sql::number(900000 + idgos)}, {"IDGOS", sql::number(idgos)},
                 {"GRUPA", sql::quote("Taxa firma")}, {"DENUM", sql::quote("Taxa firma")},
                 {"DINDATA", sql::date(QDate(2013, 4, 2))}, {"REST", sql::number(idgos % 90 + 1)},
                 {"TIP", sql::quote("M")}});
    setOldSetting("FARAMAJORARI", "DA");
  }

  QMap<std::int64_t, Expected> expected(QStringList& carriedDebts) {
    engine::Database db(oldDir().toStdString());
    const auto table = [&](const char* file) { return sql::table(oldDir(), file); };
    QMap<std::int64_t, Expected> byTaxpayer;
    QSet<std::int64_t> spared;
    for (const QString& row : statementRows(db, QString("SELECT IDGOS, NOTAX FROM ") + table("Gospodar.dbf"))) {
      // operator[] inserts an empty entry, so every taxpayer appears in the result even if it
      // carries nothing.
      byTaxpayer[row.section('|', 0, 0).toLongLong()];
      if (row.section('|', 1).trimmed() == "DA") spared.insert(row.section('|', 0, 0).toLongLong());
    }
    for (const QString& row : statementRows(db, QString("SELECT IDGOS, GRUPA, SUMA, REST, SCUTIRE, DATOR, DEPOZ, MAJOR FROM ") +
                                                    table("SoldCalc.dbf"))) {
      const QStringList f = row.split('|');
      const std::int64_t idgos = f[0].toLongLong(), S = f[2].toLongLong(), R = f[3].toLongLong(),
                         exempt = f[4].toLongLong(), owed = f[5].toLongLong(), credit = f[6].toLongLong(),
                         carried = f[7].toLongLong();
      const int k = mainNumber(f[1]);
      if (k == 0) continue;
      // Owed arrears count positive and a credit counts negative.
      std::int64_t arrears = (credit > 0 ? -credit : 0) + (owed > 0 ? owed : 0);
      // Arrears that are owed were late since 1 January, which is 12 months, or 24 %.
      std::int64_t pen = owed > 0 ? penalty(arrears, QDate(2013, 1, 1)) : 0;
      std::int64_t current = 0;
      if (exempt == 0) {
        current = R;
        // An amount below 50 is all due at 31 March; otherwise the second half, rounded up, falls
        // due at 30 September; S = 101 gives 51.
        const std::int64_t second = S < 50 ? 0 : S - S / 2;
        // Payments are taken from the second installment first; with S = 101 and R = 80, 29 is
        // late from March and 51 from September.
        const std::int64_t first = S < 50 ? R : (R <= second ? 0 : R - second);
        const std::int64_t late2 = S < 50 ? 0 : std::min(R, second);
        // A credit (negative arrears) first reduces the March amount, and any credit left over
        // then reduces the September amount.
        std::int64_t late = arrears >= 0 ? first : first + arrears;
        pen += penalty(late, QDate(2013, 3, 31));
        late = late >= 0 ? late2 : late + late2;
        pen += penalty(late, QDate(2013, 9, 30));
      }
      // Taxpayers marked NOTAX "DA" get no penalty at all, not even the MAJOR they already carry.
      pen = spared.contains(idgos) ? 0 : pen + carried;
      Expected& e = byTaxpayer[idgos];
      e.net[k - 1] += arrears + current;
      // Penalties are kept only where the group does not end in credit.
      if (arrears + current >= 0) e.pen[k - 1] += pen;
    }
    for (const QString& row : statementRows(db, QString("SELECT IDGOS, GRUPA, SUMA, REST, REDUC FROM ") + table("Datorii.dbf") +
                                                    " WHERE SUMA<>0 OR REST<>0 OR REDUC>0")) {
      const QStringList f = row.split('|');
      if (mainNumber(f[1]) != 0) continue;
      // Owed is REST + SUMA - REDUC; fee groups go into fees, and any other group, such as "Taxa
      // firma", is expected as a carried row "idgos|group|owed".
      const std::int64_t idgos = f[0].toLongLong(), owed = f[3].toLongLong() + f[2].toLongLong() - f[4].toLongLong();
      if (owed == 0) continue;
      if (const int x = feeNumber(f[1])) byTaxpayer[idgos].fees[x - 1] += owed;
      else carriedDebts.append(QStringLiteral("%1|%2|%3").arg(idgos).arg(f[1]).arg(owed));
    }
    for (const QString& row : statementRows(db, QString("SELECT IDGOS, GRUPA, CATEG, PENDATA, SUMAC FROM ") + table("Debit.dbf"))) {
      const QStringList f = row.split('|');
      const int k = mainNumber(f[1]);
      if (k == 0) continue;
      const std::int64_t amount = f[4].toLongLong();
      const QString category = f[2].trimmed().toUpper();
      Expected& e = byTaxpayer[f[0].toLongLong()];
      e.net[k - 1] += amount;
      // Of the Debit rows, only purchases and increases get a penalty, counted from PENDATA.
      if (category == "CUMPARARE" || category == "MAJORARE")
        e.pen[k - 1] += penalty(amount, QDate::fromString(f[3], "dd.MM.yyyy"));
    }
    // Sorted so the list can be compared with the sorted rows read after the takeover.
    std::sort(carriedDebts.begin(), carriedDebts.end());
    return byTaxpayer;
  }
};

TEST_F(CarriedBalancesTest, AGenerated2013CommuneCarriesItsBalancesAt31December) {
  QStringList debts;
  // The expectations are computed from the old year before the takeover runs.
  const QMap<std::int64_t, Expected> balances = expected(debts);
  takeOver();

  QStringList wanted;
  int carrying = 0;
  for (auto it = balances.constBegin(); it != balances.constEnd(); ++it) {
    QStringList values{QString::number(it.key())};
    const Expected& e = it.value();
    // Positive nets come first, then the fees, the penalties, and finally credits as negated
    // negative nets.
    for (int k = 0; k < 4; ++k) values.append(QString::number(std::max<std::int64_t>(e.net[k], 0)));
    for (const std::int64_t fee : e.fees) values.append(QString::number(fee));
    for (int k = 0; k < 4; ++k) values.append(QString::number(std::max<std::int64_t>(e.pen[k], 0)));
    for (int k = 0; k < 4; ++k) values.append(QString::number(std::max<std::int64_t>(-e.net[k], 0)));
    // Each bool adds 1, counting the taxpayers with at least one value that is not zero.
    carrying += std::any_of(values.begin() + 1, values.end(), [](const QString& v) { return v != "0"; });
    wanted.append(values.join('|'));
  }
  EXPECT_GT(carrying, 50) << "too few taxpayers carry something for the test to mean much";
  EXPECT_EQ(newRows("IDGOS, " + kPag8Fields, "Pag8.dbf", "ORDER BY IDGOS"), wanted);
  ASSERT_FALSE(debts.isEmpty());
  // Carried debts are the new year's TIP "M" rows.
  QStringList carried = newRows("IDGOS, GRUPA, REST", "Datorii.dbf", "WHERE TIP=" + sql::quote("M"));
  std::sort(carried.begin(), carried.end());
  EXPECT_EQ(carried, debts);
}

}  // namespace
}  // namespace dajdor::testing
