// A data directory holding the tables notices read, and writers of their rows.
#pragma once

#include "store/engine/database.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dajdor::testing {

class DueTablesTest : public ::testing::Test {
 protected:
  void SetUp() override;

  QString dataDir() const { return dir_.path(); }
  // One row of `file` from field / statement-text pairs.
  void insert(const QString& file, const QList<QPair<QString, QString>>& values);
  void addTaxpayer(std::int64_t idgos, const QString& rol, const QString& tip = "FIZICA", const QString& notax = "NU",
                   const QString& village = "DEALU");
  void addGroup(std::int64_t idgos, const QString& group, std::int64_t suma, std::int64_t rest,
                std::int64_t depoz = 0);
  // A Datorii row; an item of a main group when `group` is one, else a fixed tax.
  void addDebt(std::int64_t idgos, const QString& group, std::int64_t suma, std::int64_t rest, std::int64_t reduc = 0,
               double cant = 0, const QString& um = "");
  void addDebit(std::int64_t idgos, const QString& category, std::int64_t sumac, const QDate& from);

  QTemporaryDir dir_;
  std::unique_ptr<engine::Database> db_;
  std::int64_t nextId_ = 1;
};

}  // namespace dajdor::testing
