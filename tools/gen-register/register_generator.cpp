/*
 * Reads the commune's taxpayers (locality, role, name, code and whether a legal person) from its
 * Gospodar table, then writes one register household for each into the tables created in `out`,
 * plus cancelled copies, copies without a usable role and new households at fixed index steps.
 * Each taxpayer's volume type and every optional field come from a random stream seeded by the
 * options seed and that taxpayer's index. Generator holds one Writer per table (Identificare,
 * Volume, Cap2A, Cap11, Cap7), hands out household ids from one counter and writes a Volume row
 * the first time a locality and type pair appears. A Writer keeps its newest row open until the
 * next add or finish posts it, so finish must run once at the end.
 */
#include "register_generator.h"

#include "commune_names.h"
#include "random_source.h"

#include "register/register_source.h"
#include "store/engine/cursor.h"
#include "store/engine/result_set.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QHash>

#include <memory>

namespace genregister {
namespace {

using dajdor::reg::source::Cap11;
using dajdor::reg::source::Cap2A;
using dajdor::reg::source::Cap7;
using dajdor::reg::source::Identificare;
using dajdor::reg::source::Volume;
using engine::Value;
using gencommune::RandomSource;

// Shares of the households, in thousandths.
constexpr int kSecondTypeShare = 100;  // natural persons written in volume type 2
// Applies to legal persons only: a draw below 300 of 1000 puts one in type 4, any other draw in
// type 3; natural persons split likewise, 100 to type 2 against 900 to type 1.
constexpr int kFourthTypeShare = 300;  // legal persons in volume type 4
// Tested as n % 50 == 0, so the first taxpayer, index 0, gets a cancelled copy, then indices 50,
// 100 and so on.
constexpr int kCancelledEvery = 50;    // a cancelled household repeating the role
constexpr int kWithoutRoleEvery = 100;
// Tested as n % 30 == 2: indices 2, 32, 62 and so on each add one such household after their own.
constexpr int kNewEvery = 30;          // a household the commune does not have yet
// Used as kWithoutZoneEvery / kNewEvery, which integer division makes 3, so the 3rd, 6th, 9th new
// household goes to kLocalityWithoutZone.
constexpr int kWithoutZoneEvery = 100; // of which in the locality without a zone

struct Person {
  QString locality, role, name, code;
  bool legal = false;
};

class Writer {
 public:
  Writer(engine::Database& db, const QString& dir, const QString& file)
      : cursor_(db.openTable(dajdor::sql::tablePath(dir, file).toStdString())), file_(file) {}
  // Posts the row left open by the previous add before appending, so chained set calls always fill
  // the newest row and each row is posted once; rows_ counts every row appended.
  Writer& add() {
    if (open_) cursor_->post();
    cursor_->append();
    open_ = true;
    ++rows_;
    return *this;
  }
  Writer& set(const char* field, const QString& text) {
    cursor_->setField(field, Value::text(text.toStdString()));
    return *this;
  }
  // A string-literal field name with an integer reaches this overload through QString's implicit
  // conversion; a QString value picks the text overload instead.
  Writer& set(const QString& field, std::int64_t number) {
    cursor_->setField(field.toStdString(), Value::integer(number));
    return *this;
  }
  // Must run once after the last add, or the last row is never posted; the count is stored under
  // the table's file name in the shared map.
  void finish(RowCounts& counts) {
    if (open_) cursor_->post();
    open_ = false;
    counts[file_] = rows_;
  }

 private:
  std::unique_ptr<engine::Cursor> cursor_;
  QString file_;
  bool open_ = false;
  int rows_ = 0;
};

// Ordering by IDGOS gives each taxpayer a stable index, which seeds that taxpayer's random stream
// in generateRegister; TIP equal to JURIDICA marks a legal person.
QList<Person> communePeople(const QString& communeDir) {
  engine::Database commune(communeDir.toStdString(), engine::Database::Mode::Scratch);
  const auto rows = dajdor::sql::query(
      commune, "SELECT SATUL, ROL, NUMEP, CNP, TIP FROM " + dajdor::sql::table(communeDir, dajdor::tables::Gospodar) +
                   " ORDER BY IDGOS");
  QList<Person> people;
  for (rows->first(); !rows->eof(); rows->next()) {
    const auto text = [&](const char* field) { return QString::fromStdString(rows->asText(field)); };
    people.append({text("SATUL"), text("ROL"), text("NUMEP"), text("CNP"), text("TIP") == "JURIDICA"});
  }
  return people;
}

class Generator {
 public:
  Generator(engine::Database& db, const QString& dir, const RegisterOptions& options)
      : options_(options),
        households_(db, dir, Identificare),
        volumes_(db, dir, Volume),
        land_(db, dir, Cap2A),
        buildings_(db, dir, Cap11),
        cap7_(db, dir, Cap7) {}

  void household(const Person& p, int type, RandomSource& random, const QString& cancelled = {});
  RowCounts finish() {
    RowCounts counts;
    for (Writer* w : {&households_, &volumes_, &land_, &buildings_, &cap7_}) w->finish(counts);
    return counts;
  }

 private:
  // Ids follow the first appearance of each locality and type pair: keys "Sat|1" then "Sat|3" get
  // 1 and 2. The Volume row goes through its own writer, so writing it inside the household's
  // chained calls leaves the household row open.
  int volumeOf(const QString& locality, int type) {
    const QString key = locality + '|' + QString::number(type);
    if (!volumeIds_.contains(key)) {
      volumeIds_.insert(key, volumeIds_.size() + 1);
      volumes_.add().set("IDVOL", volumeIds_.size()).set("LOCALIT", locality).set("TIPRA", type);
    }
    return volumeIds_.value(key);
  }
  void landRow(std::int64_t idid, int year, RandomSource& random);
  void buildingRow(std::int64_t idid, int year, RandomSource& random);

  RegisterOptions options_;
  Writer households_, volumes_, land_, buildings_, cap7_;
  QHash<QString, int> volumeIds_;
  std::int64_t lastId_ = 0;
};

// Ids run 1, 2, 3 across every household, cancelled and extra ones included; each household gets a
// Cap7 row for the year before and for the year, with land rows 85% and building rows 70% of the
// time.
void Generator::household(const Person& p, int type, RandomSource& random, const QString& cancelled) {
  const std::int64_t idid = ++lastId_;
  const QString t = QString::number(type);
  households_.add().set("IDID", idid).set("IDVOL", volumeOf(p.locality, type)).set("ROL", p.role).set("ANULAT", cancelled);
  // Types 1 and 2 keep name and code in NUME1 and CNP1, types 3 and 4 in NUME3 or NUME4 and NUIR;
  // street and number fields carry the type as suffix, as STRADA3.
  if (type <= 2) households_.set("NUME1", p.name).set("CNP1", p.code);
  else households_.set(type == 3 ? "NUME3" : "NUME4", p.name).set("NUIR", p.code);
  // Some addresses have no street, a few no number.
  if (!random.chance(0.1)) households_.set(("STRADA" + t).toLatin1().constData(), QString::fromUtf8(random.pick(gencommune::streets())));
  if (!random.chance(0.05)) households_.set(("NR" + t).toLatin1().constData(), QString::number(random.between(1, 250)));
  for (const int year : {options_.year - 1, options_.year}) {
    cap7_.add().set("IDID", idid).set("ANUL", year);
    if (random.chance(0.85)) landRow(idid, year, random);
    if (random.chance(0.7)) buildingRow(idid, year, random);
  }
}

// Each optional area is filled with its own chance and a value from 1 up to the given most;
// INTRA14 is set on every row.
void Generator::landRow(std::int64_t idid, int year, RandomSource& random) {
  land_.add().set("IDID", idid).set("ANUL", year);
  const auto some = [&](const char* field, double chance, int most) {
    if (random.chance(chance)) land_.set(QString::fromLatin1(field), random.between(1, most));
  };
  some("EXTRA1", 0.8, 30000);
  some("EXTRA2", 0.3, 20000);
  some("EXTRA3", 0.2, 10000);
  some("EXTRA7", 0.1, 5000);
  some("EXTRA12", 0.05, 20000);
  some("EXTRA14", 0.05, 500);
  some("INTRA1", 0.6, 3000);
  some("INTRA2", 0.1, 1000);
  some("INTRA8", 0.1, 800);
  land_.set(QStringLiteral("INTRA14"), random.between(300, 2500));
  if (random.chance(0.1)) {
    // Vineyards: the planted area, of which in yield and young.
    const std::int64_t vine = random.between(500, 8000);
    const std::int64_t yielding = random.between(0, vine);
    // Young vines are half of what is not yielding, rounded down: vine 3001 and yielding 1000 give
    // EXTRA6 1000.
    land_.set(QStringLiteral("EXTRA4"), vine).set(QStringLiteral("EXTRA5"), yielding).set(QStringLiteral("EXTRA6"), (vine - yielding) / 2);
  }
}

void Generator::buildingRow(std::int64_t idid, int year, RandomSource& random) {
  buildings_.add().set("IDID", idid).set("ANUL", year);
  const int count = random.chance(0.3) ? 2 : 1;
  // Building k fills S(3k-2) to S(3k): k=1 gives S1, S2, S3 and k=2 gives S4, S5, S6, the third
  // holding a year from 1900 to the year before the row's year.
  for (int k = 1; k <= count; ++k) {
    buildings_.set(QStringLiteral("S%1").arg(3 * k - 2), random.between(3000, 15000))
        .set(QStringLiteral("S%1").arg(3 * k - 1), random.between(1, 5))
        .set(QStringLiteral("S%1").arg(3 * k), random.between(1900, year - 1));
  }
  for (int n = 13; n <= 15; ++n)
    if (random.chance(0.3)) buildings_.set(QStringLiteral("S%1").arg(n), random.between(500, 4000));
}

}  // namespace

RowCounts generateRegister(const QString& communeDir, const QString& out, const RegisterOptions& options) {
  const QList<Person> people = communePeople(communeDir);
  engine::Database db(out.toStdString(), engine::Database::Mode::Scratch);
  dajdor::reg::source::createTables(db, out);
  Generator generator(db, out, options);
  int added = 0;
  for (qsizetype n = 0; n < people.size(); ++n) {
    const Person& p = people[n];
    // This one stream also drives the extra households written for the same taxpayer below.
    RandomSource random = RandomSource::forItem(options.seed, static_cast<std::uint64_t>(n));
    const int type = p.legal ? (random.below(1000) < kFourthTypeShare ? 4 : 3)
                             : (random.below(1000) < kSecondTypeShare ? 2 : 1);
    generator.household(p, type, random);
    if (n % kCancelledEvery == 0) generator.household(p, type, random, QStringLiteral("DA"));
    // A further household for the same person, locality, name and code kept but without a usable
    // role, at indices 1, 101, 201 and so on.
    if (n % kWithoutRoleEvery == 1) generator.household({p.locality, n % 2 ? "" : "0", p.name, p.code}, type, random);
    if (n % kNewEvery == 2) {
      ++added;
      const QString locality = added % (kWithoutZoneEvery / kNewEvery) == 0 ? kLocalityWithoutZone : p.locality;
      // Roles the commune does not use: numbers past any it gives out.
      generator.household({locality, QString::number(900000 + added), p.name, {}}, 1, random);
    }
  }
  // Posts the rows still open in every table and returns the per-file counts that main prints.
  return generator.finish();
}

}  // namespace genregister
