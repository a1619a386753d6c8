// The households of the agricultural register's copy, each with its volume's
// locality and type, and what the taxpayer register takes of them: the name,
// code, street and number of its volume type, and the address made of them.
#pragma once

#include "store/engine/database.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace dajdor::reg {

struct RegisterHousehold {
  std::int64_t idid = 0;
  QString locality;
  QString role;
  int type = 0;  // TIPRA
  QString name, code, street, number;
};

// Every household of Identificare.dbf in `dir` whose volume Volume.dbf holds.
std::vector<RegisterHousehold> readHouseholds(engine::Database& copy, const QString& dir);

// "str. Morii nr.12", "nr.12", "str. Morii".
QString householdAddress(const RegisterHousehold& household);

// A text field of the current row; empty when the row has no such column.
QString fieldText(const engine::RowSource& rows, const char* field);

}  // namespace dajdor::reg
