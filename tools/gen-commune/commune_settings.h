// What a town hall's data directory holds besides the tables after a year of
// work: Ini.dbf with the town hall's general data (name, county, locality,
// fiscal code) and the council's rates, Dajdor.set with the identifier
// counters past every identifier written and each cashier's series and next
// receipt number, and s.mpg with ADMIN (password 482) and each cashier once
// (password 1). Every other table of a data directory is created empty. A
// commune of a year asked for also holds that year's closed-year mark
// ("ADMINBLOCAT<year>", "NU"), as its program writes it at the first start.
#pragma once

#include "store/engine/database.h"

#include <optional>
#include <string>

namespace gencommune {

// Run after generateCommune on the same directory.
void writeCommuneSettings(engine::Database& db, const std::string& dir, std::optional<int> workYear = {});

}  // namespace gencommune
