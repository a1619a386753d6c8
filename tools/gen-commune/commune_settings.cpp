/*
 * Writes the settings a freshly installed program would have for a commune whose tables are
 * already filled, so it must run after generation. It sets every identifier counter to one past
 * the largest id found, optionally marks the work year, and creates the users file with the first
 * administrator plus one cashier user per cashier. Each cashier also gets a receipt series and a
 * receipt counter. It then builds the settings table from the council rates and lets CreateTables
 * make the tables still missing, throwing if that reported anything.
 */
#include "commune_settings.h"

#include "commune_names.h"
#include "identity_codes.h"

#include "admin/rates.h"
#include "admin/settings_catalogue.h"
#include "admin/settings_store.h"
#include "store/create_tables.h"
#include "store/interaction.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "users/users_file.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace gencommune {
namespace {

// key names the counter stored under the SERVER section; table and field say where its largest
// value is read.
struct Counter {
  const char* key;
  const char* table;
  const char* field;
};

// Every identifier counter whose table the generator fills.
const Counter kCounters[] = {{"IDGOS", "Gospodar.dbf", "IDGOS"}, {"IDDAT", "Datorii.dbf", "IDDAT"},
                             {"IDRES", "SoldCalc.dbf", "IDRES"}, {"IDDEB", "Debit.dbf", "IDDEB"},
                             {"IDCHIT", "Chitante.dbf", "IDCHIT"}, {"IDANUL", "Chitante.dbf", "IDANUL"},
                             {"IDCOD", "CODCL.dbf", "IDCOD"},   {"IDDETA", "AutoDet.dbf", "IDDETA"},
                             {"DEFZONE", "DefZone.dbf", "ID"}};

// The general page: who the town hall is, as its receipts and listings head them.
void setTownHall(dajdor::admin::Rates& rates) {
  // Texts are stored as UTF-8. The C.U.I. text is built by makeCui from the body without its
  // control digit.
  const TownHall& hall = townHall();
  rates.setText("PrimariaLab", QString::fromUtf8(hall.name));
  rates.setText("JudetulLab", QString::fromUtf8(hall.county));
  rates.setText("LocalitateaLab", QString::fromUtf8(hall.locality));
  rates.setText("PrimarLab", QString::fromUtf8(hall.mayor));
  rates.setText("ContabilLab", QString::fromUtf8(hall.accountant));
  rates.setText("CUILab", QString::fromStdString(makeCui(hall.fiscalCodeBody)));
}

// Rates of the size a council sets: every tax of the pages costs something.
dajdor::admin::Rates councilRates() {
  dajdor::admin::Rates rates;
  setTownHall(rates);
  const auto set = [&](const QString& name, double value) { rates.setText(name, QString::number(value, 'f', 4)); };
  const char* zones = "ABCD";
  // Each cell value is rankValue[r] * (1 - 0.05 * z). Example: zone C (z = 2), rank V (r = 5): 750
  // * 0.9 = 675. That gives ICZCR5 675, IC2ZCR5 202.5, IA1ZCR5 135 and IA2ZCR5 67.5.
  const double rankValue[] = {1060, 1000, 950, 900, 806, 750};  // lei/m2, ranks 0 ... V
  for (int z = 0; z < 4; ++z)
    for (int r = 0; r < 6; ++r) {
      const QString cell = QStringLiteral("Z%1R%2").arg(zones[z]).arg(r);
      const double value = rankValue[r] * (1 - 0.05 * z);
      set("IC" + cell, value);  // ICZAR0: the "Z" of the zone is the name's
      set("IC2" + cell, value * 0.3);
      set("IA1" + cell, value * 0.2);
      set("IA2" + cell, value * 0.1);
    }
  // ICC covers five zones, A to E. IA<k><zone> is 28 - 3z for every k from 1 to 8, so zone 1 gives
  // 28 and zone 5 gives 16.
  const double yards[] = {0.08, 0.06, 0.04, 0.03, 0.02};  // lei/m2 by zone
  for (int z = 0; z < 5; ++z) {
    set(QStringLiteral("ICC%1").arg(QChar('A' + z)), yards[z]);
    for (int k = 1; k <= 8; ++k) set(QStringLiteral("IA%1%2").arg(k).arg(z + 1), 28 - 3 * z);
  }
  // The array has 24 entries but the loop starts at 1, so cars[0] is never read. AUTO1 is 70 and
  // AUTO23 is 8.
  const double cars[] = {0, 70, 85, 100, 120, 140, 160, 190, 220, 250, 30, 30, 24, 18, 9, 34, 52, 64, 60, 50, 40, 30, 20, 8};
  for (int n = 1; n <= 23; ++n) set(QStringLiteral("AUTO%1").arg(n), cars[n]);
  // Example: G1A is 140 and G1B 210; G15A is 700 and G15B 1050.
  for (int n = 1; n <= 15; ++n) {
    set(QStringLiteral("G%1A").arg(n), 100 + 40 * n);
    set(QStringLiteral("G%1B").arg(n), 150 + 60 * n);
  }
  for (int n = 1; n <= 24; ++n) {
    set(QStringLiteral("GC%1A").arg(n), 80 + 50 * n);
    set(QStringLiteral("GC%1B").arg(n), 120 + 70 * n);
  }
  for (int n = 1; n <= 13; ++n) set(QStringLiteral("APA%1").arg(n), 20 + 30 * n);
  set("VN1", 3);
  set("VN2", 5);
  set("VN3", 100);
  // Alte<k> reads other[k - 1], so Alte1 is 2 and Alte6 is 35.
  const double other[] = {2, 5, 60, 20, 30, 35};  // Alte1 ... Alte6
  for (int k = 1; k <= 6; ++k) set(QStringLiteral("Alte%1").arg(k), other[k - 1]);
  return rates;
}

// What CreateTables reports (a table it could not make): the generator stops on it.
class Reports : public dajdor::Interaction {
 public:
  // Records the text and answers Ok, so CreateTables never waits for a reply. Problems are
  // recorded the same way, and progress is ignored.
  int message(const QString&, const QString& text, int, dajdor::MessageKind) override {
    texts.append(text);
    return dajdor::Answer::Ok;
  }
  void problem(const QString& text, const QString&) override { texts.append(text); }
  void progressStart(const QString&, int) override {}
  void progressStep(int) override {}
  void progressEnd() override {}

  QStringList texts;
};

}  // namespace

void writeCommuneSettings(engine::Database& db, const std::string& dir, std::optional<int> workYear) {
  namespace sql = dajdor::sql;
  const QString data = QString::fromStdString(dir);
  dajdor::SettingsFile settings(sql::tablePath(data, dajdor::SettingsFile::kFileName));
  for (const Counter& c : kCounters) {
    // Each counter is stored as the table's MAX plus one. Example: 500 taxpayers give IDGOS 500,
    // so the counter becomes 501.
    const std::int64_t last = sql::scalar(db, "SELECT MAX(" + QString(c.field) + ") FROM " + sql::table(data, c.table));
    settings.WriteCounter("SERVER", c.key, QString::number(last + 1));
  }
  // Only when a work year is given: that year's closed-year key is set to "NU".
  if (workYear) settings.WriteSetting("SERVER", dajdor::admin::Rates::closedYearKey(*workYear), "NU");
  dajdor::UsersFile users = dajdor::UsersFile::inDirectory(data);
  users.createWithFirstAdministrator();
  for (const Cashier& c : cashiers()) {
    const QString name = QString::fromUtf8(c.name), series = QString::fromUtf8(c.series);
    // Every cashier gets a user entry at cashier level, with "1" as its second field and LEGITIMA
    // as its identity.
    users.append({name, "1", dajdor::UserLevel::Cashier, QString::fromUtf8(c.identity)});
    settings.WriteSetting(name, "SERIA", series);
    // Past the last receipt of the series; notes and transfers carry typed numbers.
    const std::int64_t last = sql::scalar(db, "SELECT MAX(NR) FROM " + sql::table(data, "Chitante.dbf") + " WHERE TIP=" +
                                                  sql::quote("C") + " AND SERIA=" + sql::quote(series));
    // The counter is the largest NR among this series' receipts (TIP C), plus one; other document
    // kinds are not counted.
    settings.WriteCounter(name, "CHIT", QString::number(last + 1));
  }
  // The settings table is created from councilRates before CreateTables runs.
  dajdor::admin::CreateSettingsTable(db, councilRates());
  // The tables the commune's year left empty, as the program's first start makes them.
  Reports reports;
  dajdor::CreateTables(db, data, dajdor::admin::initialIniRows(), settings, reports);
  // Any reported text, joined one per line, becomes the exception message.
  if (!reports.texts.isEmpty()) throw std::runtime_error(reports.texts.join('\n').toStdString());
}

}  // namespace gencommune
