/*
 * Writes a small register straight into the town hall tables, then produces listings from it and
 * reads them back for the tests. owner adds a taxpayer through the register and returns its IDGOS.
 * debt, vehicle, building and add key their rows by that id, so owner must come first. debt and
 * building also read or update rows that already exist for that taxpayer. produce finds a listing
 * by name and writes it into the test folder with a scratch subfolder, and sheet and amount read
 * the result back through LibreOffice.
 */
#include "reports/listing_fixture.h"

#include "register/taxpayer_register.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "support/insert_row.h"

#include <QDir>

namespace dajdor::testing {

// Starts from person(), sets the type and address, and lets marks set exemptions before
// AddTaxpayer stores the taxpayer.
std::int64_t ListingTest::owner(const Owner& o, const std::function<void(reg::Taxpayer&)>& marks) {
  reg::Taxpayer t = person(o.village, o.role, o.name, o.code);
  t.type = o.type;
  t.address = o.address;
  if (marks) marks(t);
  return reg::AddTaxpayer(*db_, dataDir(), *settings_, t, rates_);
}

void ListingTest::debt(std::int64_t idgos, const Debt& d) {
  // Copies the taxpayer's village and role from Gospodar into the Datorii row; the first result
  // row is read, so the taxpayer must already exist.
  const auto rows = sql::query(*db_, "SELECT SATUL, ROL FROM " + sql::table(dataDir(), tables::Gospodar) +
                                         " WHERE IDGOS=" + sql::number(idgos));
  insertRow(*db_, dataDir(), tables::Datorii,
            {{"IDGOS", sql::number(idgos)},
             {"SATUL", sql::quote(QString::fromStdString(rows->value(0, 0).toString()))},
             {"ROL", sql::quote(QString::fromStdString(rows->value(0, 1).toString()))},
             {"GRUPA", sql::quote(d.group)},
             {"DENUM", sql::quote(d.item)},
             {"DOCJUS", sql::quote(d.document)},
             {"NR", sql::number(d.number)},
             {"DINDATA", sql::date(d.day)},
             {"SUMA2", sql::number(d.set)},
             {"RESTINI", sql::number(d.arrears)},
             {"SUMA", sql::number(d.due)},
             {"REST", sql::number(d.arrearsDue)},
             {"CANT", sql::number(d.quantity, 4)},
             {"TIP", sql::quote("M")}});
}

// IDDETA comes from a counter kept by the fixture, so vehicles are numbered 1, 2, 3 in the order
// they are added.
void ListingTest::vehicle(std::int64_t idgos, const QString& registration, const QString& make, int capacity) {
  insertRow(*db_, dataDir(), tables::AutoDet,
            {{"IDGOS", sql::number(idgos)},
             {"IDDETA", sql::number(++vehicles_)},
             {"NRDOS", sql::quote(registration)},
             {"MARCA", sql::quote(make)},
             {"CAPACIT", sql::number(capacity)}});
}

void ListingTest::building(std::int64_t idgos, const Building& b) {
  // Number 2 selects the C2 columns: C2S holds the area with two decimals, C2A the year, C2C the
  // material, C2Z the zone and C2R the rank. They are set by an UPDATE on the taxpayer's Pag2 row,
  // and exec is passed that table for the %1.
  const QString c = "C" + QString::number(b.number);
  exec("UPDATE %1 SET " + c + "S=" + sql::number(b.area, 2) + ", " + c + "A=" + sql::number(b.yearBuilt) + ", " + c +
           "C=" + sql::number(b.material) + ", " + c + "Z=" + sql::quote(b.zone) + ", " + c + "R=" + sql::quote(b.rank) +
           " WHERE IDGOS=" + sql::number(idgos),
       tables::Pag2);
}

void ListingTest::add(const QString& table, std::int64_t idgos, const QList<QPair<QString, QString>>& values) {
  // IDGOS is placed first; the other values are already SQL text.
  insertRow(*db_, dataDir(), table, QList<QPair<QString, QString>>{{"IDGOS", sql::number(idgos)}} + values);
}

std::optional<int> ListingTest::produce(const QString& name, const reports::ListingSelection& selection,
                                        const QString& file) {
  const reports::Listing* listing = reports::findListing(name);
  EXPECT_NE(listing, nullptr) << name.toStdString();
  if (!listing) return std::nullopt;
  // The scratch folder is made before each run, and the tests check that it is empty afterwards.
  QDir(dir_.path()).mkpath("scratch");
  return reports::produceListing(*listing, context(), selection, {output(file), dir_.filePath("scratch")}, ui_);
}

sheet_test::CsvRows ListingTest::sheet(const QString& file, const std::string& sheetName) {
  return sheet_test::sheetAsCsv(output(file).toStdString(), sheetName, dir_.filePath("lo").toStdString());
}

double ListingTest::amount(const sheet_test::CsvRows& rows, int row, int column) {
  QString text = QString::fromStdString(sheet_test::csvCell(rows, row, column));
  text.remove(',');
  // Thousands commas are removed first, so "1,400" reads as 1400. An empty cell counts as 0, and
  // any other text that is not a number is a failure.
  if (text.isEmpty()) return 0;
  bool ok = false;
  const double value = text.toDouble(&ok);
  EXPECT_TRUE(ok) << "(" << row << ", " << column << ") holds \"" << text.toStdString() << "\"";
  return value;
}

}  // namespace dajdor::testing
