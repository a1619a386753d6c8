// Two installations side by side: the previous year's data directory
// ("Data2013", every table of the schema, its settings and users) and the new
// year's as a first start leaves it ("Data2014", empty tables), with writers
// of the old year's rows.
#pragma once

#include "newyear/new_year_takeover.h"
#include "store/engine/database.h"
#include "store/qt_printers.h"
#include "store/scripted_interaction.h"

#include <QDate>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dajdor::testing {

class NewYearTest : public ::testing::Test {
 public:
  void SetUp() override;

  QString oldDir() const { return dir_.filePath("Data2013"); }
  QString newDir() const { return dir_.filePath("Data2014"); }
  engine::Database& oldDb() { return *old_; }

  // A taxpayer of the old year with his (zero) Pag1 and Pag8 rows.
  void addTaxpayer(std::int64_t idgos, const QString& notax = "NU");
  void insert(const QString& file, const QList<QPair<QString, QString>>& values);
  void setOldSetting(const QString& key, const QString& value);

  newyear::TakeoverResult takeOver(const newyear::TakeoverOptions& options = {});
  // The new year back to the empty tables of a first start.
  void emptyNewYear();
  // The rows of a statement on the new year's tables (FROM names a file of it).
  QStringList newRows(const QString& selectFields, const QString& file, const QString& rest = {});
  // The folders beside the two data directories.
  QStringList besideData() const;

  QTemporaryDir dir_;
  std::unique_ptr<engine::Database> old_;
  ScriptedInteraction ui_;
};

// The 19 carried values of a Pag8 row as newRows gives them: every field 0 but
// those named.
QString pag8Row(const QMap<QString, int>& values);
inline const QString kPag8Fields =
    "LIN1, LIN2, LIN3, LIN4, LIN5, LIN6, LIN7, LIN8, LIN9, LIN10, LIN11, PEN1, PEN2, PEN3, PEN4, SOLD1, SOLD2, SOLD3, SOLD4";

}  // namespace dajdor::testing
