// Document lines of May 2026 (and one of June) covering every kind the
// collection centralisers tell apart, with CODCL's accounts, and independent
// sums of Chitante for checking the workbooks.
#pragma once

#include "cash/cash_fixture.h"
#include "cash/centraliser_workbooks.h"
#include "sheet/libreoffice_fixture.h"
#include "users/current_user.h"

#include <QDir>

#include <filesystem>

namespace dajdor::testing {

struct Line {  // one Chitante line with the fields the centralisers read
  std::int64_t id;
  QString series;
  std::int64_t number;
  QDate day;
  QString rol, holder, group, account, personType, cashier;
  std::int64_t arrears = 0, arrearsPenalty = 0, deposit = 0, current = 0, penalty = 0, reduction = 0, total = 0;
  QString tip = "C";
  QString village = "Dealu";
};

inline const QDate kFirst(2026, 5, 1), kLast(2026, 5, 31);
inline const QString kBuildings = "Impozit pe cladiri";
inline const QString kLand = "Impozit pe teren intravilan";
inline const QString kWaste = "Taxa salubritate";
inline const QString kSpecial = "Taxa speciala";

// Documents 1-9 in May, one in June: receipts, a payment order, a transfer,
// notes, a receipt of total 0 and an account missing from CODCL.
extern const QList<Line> kLines;

CurrentUser user(const QString& name, int level);

class CentraliserTest : public CashTest {
 protected:
  void SetUp() override;
  void addLines();
  QList<cash::CentraliserLine> lines(cash::Centraliser report, const CurrentUser& who, const QString& chosen = {},
                                     bool withTransfers = false);
  // An independent sum of Chitante for the period: `expression` over the types given.
  std::int64_t stored(const QString& expression, const QString& types, const QString& more = {});

  std::string output(const QString& name) { return QDir(programDir()).filePath(name).toStdString(); }
  std::filesystem::path scratch() { return QDir(programDir()).filePath("lo").toStdString(); }
  cash::CentraliserHeading heading(const QString& cashier = {}) { return {"Dealu", "Ionescu Maria", kFirst, kLast, cashier}; }
};

// A number of the CSV as the sheet shows it ("1,030").
double shownNumber(const sheet_test::CsvRows& rows, int row, int column);
// The sum of a CSV column over rows [first, last].
double columnSum(const sheet_test::CsvRows& rows, int first, int last, int column);

}  // namespace dajdor::testing
