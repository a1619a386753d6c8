// A small register for the listings: taxpayers with their debts, vehicles and
// buildings, a listing of the catalogue produced into the test's folder and
// read back as LibreOffice computes it.
#pragma once

#include "register/taxpayer_fixture.h"
#include "reports/listing_run.h"
#include "sheet/libreoffice_fixture.h"

#include <QDate>

#include <functional>
#include <optional>

namespace dajdor::testing {

class ListingTest : public TaxpayerTest {
 protected:
  struct Owner {
    QString village, role, name;
    QString type = "FIZICA";
    QString code = {};
    QString address = {};
  };
  struct Debt {
    QString group, item, document;
    std::int64_t number = 0;
    QDate day;
    std::int64_t set = 0, arrears = 0, due = 0, arrearsDue = 0;  // SUMA2, RESTINI, SUMA, REST
    double quantity = 0;                                        // CANT
  };
  struct Building {
    int number;  // 1 to 4
    double area;
    int yearBuilt, material;
    QString zone, rank;
  };

  std::int64_t owner(const Owner& o, const std::function<void(reg::Taxpayer&)>& marks = {});
  void debt(std::int64_t idgos, const Debt& d);
  void vehicle(std::int64_t idgos, const QString& registration, const QString& make, int capacity);
  void building(std::int64_t idgos, const Building& b);
  // A row of `table` for the taxpayer, from field / statement-text pairs.
  void add(const QString& table, std::int64_t idgos, const QList<QPair<QString, QString>>& values);

  reports::ListingContext context() { return {*db_, dataDir(), rates_, today_}; }
  QString output(const QString& name) const { return dir_.filePath(name); }
  // The listing written to `file` in the test's folder; nothing when it stopped.
  std::optional<int> produce(const QString& name, const reports::ListingSelection& selection, const QString& file);
  // Its sheet as LibreOffice recomputes it.
  sheet_test::CsvRows sheet(const QString& file, const std::string& sheetName);
  // An amount as shown through "#,##0"; an empty cell is 0.
  static double amount(const sheet_test::CsvRows& rows, int row, int column);

  const QDate today_{2026, 3, 5};

 private:
  std::int64_t vehicles_ = 0;
};

}  // namespace dajdor::testing
