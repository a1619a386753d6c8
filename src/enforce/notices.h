// The notices of payment of a village or a range of its roles: who gets one,
// with which number, and the pairs of each, before any RTF is written. Every
// taxpayer's due amount is computed in memory from rows read in batches.
#pragma once

#include "enforce/notice_pairs.h"
#include "store/engine/database.h"
#include "store/version.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace dajdor::enforce {

struct NoticeRun {
  QString village;
  // The roles as typed; 0 to 1 is the whole village.
  QString fromRole = "0";
  QString toRole = "1";
  QDate atDate;                  // the balance date
  std::int64_t firstNumber = 1;  // of the first notice written
  QDate registrationDate;
};

struct Notice {
  NoticeTaxpayer taxpayer;
  std::int64_t number = 0;
  std::int64_t total = 0;
  NoticePairs pairs;
};

// The whole part of a number as typed (a role, a first number); nullopt when
// it is not a number.
std::optional<std::int64_t> wholeNumber(const QString& typed);

// The taxpayers of the village and range, in role order. Throws engine::Error
// when a table cannot be read.
QList<NoticeTaxpayer> selectNoticeTaxpayers(engine::Database& data, const QString& dataDir, const NoticeRun& run);

// Hands the notice of each of `taxpayers` owing something to `take`, in order
// and numbered on from the run's first number; `computed` follows each
// taxpayer. Throws engine::Error when a table cannot be read.
void forEachNotice(engine::Database& data, const QString& dataDir, const report::TownHall& townHall,
                   const NoticeRun& run, const QList<NoticeTaxpayer>& taxpayers,
                   const std::function<void(const Notice&)>& take, const std::function<void()>& computed = {},
                   int workYear = kWorkYear);

}  // namespace dajdor::enforce
