// What a listing reads: the tables of the data directory, the settings, today.
#pragma once

#include "store/version.h"

#include <QDate>
#include <QString>

namespace engine {
class Database;
}
namespace dajdor::admin {
class Rates;
}

namespace dajdor::reports {

struct ListingContext {
  engine::Database& db;
  QString dataDir;
  const admin::Rates& rates;  // the town hall's name, the building rates
  QDate today;
  int workYear = kWorkYear;
};

}  // namespace dajdor::reports
